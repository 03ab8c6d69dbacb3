#include "shell/find_actions.h"

#include "base/plain_text.h"
#include "shell/find_view.h"
#include "shell/shell_actions.h"

namespace dw {

namespace {

// Places in the case's own record: the case itself opens, at its heading.
bool ofTheCaseItself(const std::string& kind) {
  return kind == "name" || kind == "suit" || kind == "ref" || kind == "court";
}

}  // namespace

void addFindActions(Actions& a) {
  a.add("find", Effect::view, [](Context& ctx, const Request& req) {
    ctx.shell().find = req.text("value");
    Reply r;
    if (trim(ctx.shell().find).empty()) {
      r.set["find-results"] = Html();
      return r;
    }
    const std::string& typed = ctx.shell().find;
    r.set["find-results"] =
        ctx.found ? findResults(typed, *ctx.found, ctx.data)
                  : findResults(typed,
                                Status::error("Search is not available here: the data folder is "
                                              "not on this computer's disk."),
                                ctx.data);
    return r;
  });
  a.add("findOpen", Effect::view, [](Context& ctx, const Request& req) {
    FoundPlace place{req.text("case"), req.text("kind"), req.text("item"),
                     req.integer("part").value_or(0), ctx.shell().find};
    if (!ctx.data.find(place.caseId)) return Reply::failure("That case no longer exists.");
    // A note is shown in the case's checklist.
    if (place.kind == "note") ctx.shell().mod = std::string(kTrackerModule);
    openCase(ctx, place.caseId);
    Reply r;
    if (!ofTheCaseItself(place.kind))
      if (auto shown = moduleById(ctx.modules, kTrackerModule).showFound(ctx, place)) r = *shown;
    r.redraw.header = r.redraw.list = r.redraw.pane = true;
    r.detail = ctx.shell().detail;
    // A document opens over everything, and closing it comes back to the
    // places found; the case or a note is where the user goes on.
    if (place.kind == "note" || ofTheCaseItself(place.kind)) r.set["find-results"] = Html();
    if (ofTheCaseItself(place.kind)) r.focus = "#main h1";
    return r;
  });
}

}  // namespace dw
