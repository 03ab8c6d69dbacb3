#include "modules/tracker/checklist_actions.h"

#include "base/plain_text.h"
#include "modules/tracker/tracker_view.h"
#include "tracker/checklist.h"

namespace dw {

namespace {

// A handler for one checklist item of the open case, named by the request's
// "id"; an id that is not on the case's checklist changes nothing, so every
// mark stays keyed by a real item.
template <class F>
Handler onItem(F change) {
  return [change](Context& ctx, const Request& req) {
    Case* c = ctx.cur();
    std::string id = req.text("id");
    if (!c || !locateItem(stagesFor(c->side), id)) {
      Reply r = Reply::paneOnly();
      r.unchanged = true;
      return r;
    }
    return change(ctx, *c, id, req);
  };
}

}  // namespace

void addChecklistActions(Actions& a) {
  a.add("view", Effect::view, [](Context& ctx, const Request& req) {
    auto& v = ctx.view<TrackerView>();
    std::string value = req.text("value");
    if (value == "check" || value == "docs" || value == "tpl") v.view = value;
    v.openNote.reset();
    return Reply::paneOnly();
  });
  a.add("stage", Effect::view, [](Context& ctx, const Request& req) {
    auto& v = ctx.view<TrackerView>();
    if (auto i = req.integer("value")) v.currentStage = *i;
    v.openNote.reset();
    return Reply::paneOnly();
  });
  a.add("tick", Effect::practice,
        onItem([](Context&, Case& c, const std::string& id, const Request& req) {
          c.checks.mark(id).done = req.flag("checked");
          return Reply{};
        }));
  a.add("openNote", Effect::view,
        onItem([](Context& ctx, Case&, const std::string& id, const Request&) {
          ctx.view<TrackerView>().openNote = id;
          Reply r = Reply::paneOnly();
          r.focus = "#note-" + id;
          return r;
        }));
  // Closing the editor gives the keyboard back to the button that opened it.
  a.add("cancelNote", Effect::view, [](Context& ctx, const Request&) {
    auto& open = ctx.view<TrackerView>().openNote;
    Reply r = Reply::paneOnly();
    if (open) r.focus = "#note-btn-" + *open;
    open.reset();
    return r;
  });
  a.add("saveNote", Effect::practice,
        onItem([](Context& ctx, Case& c, const std::string& id, const Request& req) {
          c.checks.mark(id).note = std::string(trim(req.text("note")));
          ctx.view<TrackerView>().openNote.reset();
          Reply r;
          r.toast = "Note saved";
          r.focus = "#note-btn-" + id;
          return r;
        }));
  // "Print case bundle" on a case without documents.
  a.add("uploadFirst", Effect::view, [](Context& ctx, const Request&) {
    ctx.view<TrackerView>().view = "docs";
    Reply r = Reply::paneOnly();
    r.toast = "Upload documents to this case first.";
    return r;
  });
  a.add("jump", Effect::view,
        onItem([](Context& ctx, Case& c, const std::string& id, const Request&) {
          auto& v = ctx.view<TrackerView>();
          v.view = "check";
          v.currentStage = static_cast<int>(locateItem(stagesFor(c.side), id)->stage);
          Reply r = Reply::paneOnly();
          r.scroll = "#chk-" + id;
          return r;
        }));
}

}  // namespace dw
