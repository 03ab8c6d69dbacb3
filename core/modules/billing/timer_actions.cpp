#include "base/clock.h"
#include "base/dates.h"
#include "billing/firm_settings.h"
#include "billing/timer_rules.h"
#include "modules/billing/billing_actions.h"
#include "modules/billing/entry_form.h"

namespace dw {

namespace {

// Stopping: the timer is cleared (and saved) before the entry form opens,
// so closing the form loses the time; a case that is gone drops it.
Reply stop(Context& ctx) {
  RunningTimer t = *ctx.data.timer;
  ctx.data.timer.reset();
  Reply r;
  r.redraw.header = r.redraw.pane = true;
  if (const Case* c = ctx.data.find(t.caseId)) {
    int64_t elapsed = nowMs() - t.start;
    r.modal = entryForm(settings(ctx.data), *c, "time", iso(today()),
                        TimerResult{timerTenths(elapsed), elapsed});
    r.focus = "#entry-desc";
  }
  return r;
}

}  // namespace

void addTimerActions(Actions& a) {
  // Starts the case's timer, or stops it when it runs; one timer across the
  // practice.
  a.add("timer", Effect::practice, [](Context& ctx, const Request& req) {
    Case* c = ctx.data.find(req.text("id"));
    if (!c) return Reply::failure("That case is no longer in the practice.");
    if (timerFor(ctx.data, c->id)) return stop(ctx);
    Reply r;
    if (ctx.data.timer) {
      const Case* other = ctx.data.find(ctx.data.timer->caseId);
      r.toast = "A timer is already running on " + (other ? other->name : "another case") +
                ". Stop it first.";
      r.unchanged = true;
      return r;
    }
    ctx.data.timer = RunningTimer{c->id, nowMs(), {}};
    r.redraw.header = r.redraw.pane = true;
    r.toast = "Timer started";
    return r;
  });
  a.add("stopTimer", Effect::practice, [](Context& ctx, const Request&) {
    if (ctx.data.timer) return stop(ctx);
    Reply r;
    r.unchanged = true;
    return r;
  });
}

}  // namespace dw
