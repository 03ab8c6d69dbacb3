/*
 * Draws the timer controls from the practice's single running timer, so both follow the same
 * record and must be redrawn when it starts or stops.
 */
#include "shell/timer_views.h"

#include "base/clock.h"
#include "billing/timer_rules.h"

namespace dw {

Html timerButton(const PracticeData& data, const Case& c, bool small) {
  Html size = when(small, " small");
  // Both forms send "timer" with the case's id; the click does not tell which label was shown.
  if (timerFor(data, c.id))
    return h(
        "<button type=\"button\" class=\"btn{} timer-btn running\" data-act=\"timer\" "
        "data-id=\"{}\"><span class=\"pulse\" aria-hidden=\"true\"></span>Stop timer and log"
        "</button>",
        size, c.id);
  return h(
      "<button type=\"button\" class=\"btn{} timer-btn\" data-act=\"timer\" data-id=\"{}\">"
      "Start timer</button>",
      size, c.id);
}

Html timerChip(const PracticeData& data) {
  // The chip stays in the page while hidden, so its start is announced.
  if (!data.timer) return Html::literal("<div class=\"timer-chip\" role=\"status\" hidden></div>");
  // Null once the case is gone, while its timer may still run.
  const Case* c = data.find(data.timer->caseId);
  // The clock sits inside a status region, so aria-live="off" keeps its ticking from being read
  // out each second.
  return h(
      "<div class=\"timer-chip\" role=\"status\"><span class=\"pulse\" aria-hidden=\"true\">"
      "</span><span class=\"tc-text\"><span class=\"tc-clock\" data-start=\"{}\" "
      "aria-live=\"off\">{}</span> \xC2\xB7 {}</span><button type=\"button\" class=\"linkbtn "
      "tc-stop\" data-act=\"stopTimer\">Stop and log</button></div>",
      data.timer->start, clockText(nowMs() - data.timer->start),
      c ? shortName(c->name) : std::string("Case"));
}

}  // namespace dw
