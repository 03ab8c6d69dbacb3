/*
 * Registers the handlers behind the case list and the checklist pane. Each one updates the view
 * state or the open case, saves if the case changed, and only then draws, because the redraw
 * functions read the current state. Handlers that act on one item go through onItem, which checks
 * the open case and the item id first.
 */
#include "tracker/tracker_actions.h"

#include "store/plain_text.h"
#include "tracker/case_list.h"
#include "tracker/checklist.h"

namespace dw {

namespace {

Reply listOnly(Context& ctx) {
  Reply r;
  redrawList(ctx, r);
  return r;
}

Reply mainOnly(Context& ctx) {
  Reply r;
  redrawMain(ctx, r);
  return r;
}

// A handler for one checklist item of the open case, named by the request's
// "id"; an id that is not on the case's checklist changes nothing, so every
// mark stays keyed by a real item.
template <class F>
Handler onItem(F change) {
  // change is captured by copy, since the returned handler lives on in the Handlers map long after
  // onItem has returned.
  return [change](Context& ctx, const Request& req) {
    Case* c = ctx.cur();
    std::string id = req.text("id");
    if (!c || !locateItem(stagesFor(c->side), id)) return mainOnly(ctx);
    return change(ctx, *c, id, req);
  };
}

}  // namespace

void openCase(Context& ctx, const std::string& id) {
  if (!ctx.data.find(id)) return;
  // Reopening the current case keeps its stage and any open note editor; only a switch to another
  // case resets them.
  if (ctx.view.currentId != id) {
    ctx.view.currentStage = 0;
    ctx.view.openNote.reset();
    ctx.view.view = "check";
  }
  ctx.view.currentId = id;
  ctx.view.detail = true;
}

void addTrackerActions(Handlers& h) {
  h["open"] = [](Context& ctx, const Request& req) {
    openCase(ctx, req.text("id"));
    Reply r;
    redrawList(ctx, r);
    redrawMain(ctx, r);
    r.detail = ctx.view.detail;
    return r;
  };
  h["back"] = [](Context& ctx, const Request&) {
    // Only the detail flag changes. The case stays current, so nothing needs redrawing.
    ctx.view.detail = false;
    Reply r;
    r.detail = false;
    return r;
  };
  h["filter"] = [](Context& ctx, const Request& req) {
    std::string v = req.text("value");
    // An unknown value leaves the filter as it was; the redraw then shows the side still in force.
    if (v == "all" || v == "plaintiff" || v == "defendant") ctx.view.filter = v;
    Reply r;
    // The side switch is part of the list's tools, so these are redrawn along with the rows.
    r.set["list-tools"] = listTools(ctx.view);
    redrawList(ctx, r);
    return r;
  };
  h["search"] = [](Context& ctx, const Request& req) {
    ctx.view.query = std::string(trim(req.text("value")));
    return listOnly(ctx);
  };
  h["sort"] = [](Context& ctx, const Request& req) {
    std::string v = req.text("value");
    if (v == "next" || v == "ready" || v == "name" || v == "ref") ctx.view.sortBy = v;
    return listOnly(ctx);
  };
  h["view"] = [](Context& ctx, const Request& req) {
    if (req.text("value") == "check") ctx.view.view = "check";
    ctx.view.openNote.reset();
    return mainOnly(ctx);
  };
  h["stage"] = [](Context& ctx, const Request& req) {
    if (auto i = req.integer("value")) ctx.view.currentStage = *i;
    ctx.view.openNote.reset();
    return mainOnly(ctx);
  };
  h["tick"] = onItem([](Context& ctx, Case& c, const std::string& id, const Request& req) {
    c.checks.at(id).done = req.flag("checked");
    ctx.storage.save();
    Reply r;
    // The list is redrawn too because each row shows the case's readiness, which a tick changes.
    redrawList(ctx, r);
    redrawMain(ctx, r);
    return r;
  });
  h["openNote"] = onItem([](Context& ctx, Case&, const std::string& id, const Request&) {
    // Set before mainOnly draws the pane, so that the editor the focus below points at is there.
    ctx.view.openNote = id;
    Reply r = mainOnly(ctx);
    r.focus = "#note-" + id;
    return r;
  });
  h["cancelNote"] = [](Context& ctx, const Request&) {
    ctx.view.openNote.reset();
    return mainOnly(ctx);
  };
  h["saveNote"] = onItem([](Context& ctx, Case& c, const std::string& id, const Request& req) {
    c.checks.at(id).note = std::string(trim(req.text("note")));
    // Closed before the redraw, or the pane would be drawn with the editor still open.
    ctx.view.openNote.reset();
    ctx.storage.save();
    Reply r = mainOnly(ctx);
    r.toast = "Note saved";
    return r;
  });
  h["jump"] = onItem([](Context& ctx, Case& c, const std::string& id, const Request&) {
    ctx.view.view = "check";
    // The result is used without a test because onItem has already found this id on the same
    // side's checklist.
    ctx.view.currentStage = static_cast<int>(locateItem(stagesFor(c.side), id)->stage);
    Reply r = mainOnly(ctx);
    r.scroll = "#chk-" + id;
    return r;
  });
}

}  // namespace dw
