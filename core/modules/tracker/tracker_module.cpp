/*
 * Joins the workspace to the shell: handlers are registered once for all cases, while what a
 * session shows is kept in its TrackerView, fetched from the Context on each call. Drawing reads
 * that state, and showFound and caseChanged alter it, so a jump to a found place works by setting
 * the tab and stage that the next drawing reads.
 */
#include "modules/tracker/tracker_module.h"

#include <algorithm>

#include "modules/tracker/cases/case_actions.h"
#include "modules/tracker/cases/document_actions.h"
#include "modules/tracker/cases/document_viewer.h"
#include "modules/tracker/cases/file_intake.h"
#include "modules/tracker/checklist_actions.h"
#include "modules/tracker/drafting/draft_actions.h"
#include "modules/tracker/tracker_view.h"
#include "modules/tracker/workspace.h"
#include "tracker/checklist.h"
#include "tracker/readiness.h"

namespace dw {

void TrackerModule::addActions(Actions& actions) const {
  addChecklistActions(actions);
  addCaseActions(actions);
  addDocumentActions(actions);
  addFileIntakeActions(actions);
  addDraftActions(actions);
}

Html TrackerModule::pane(Context& ctx) const {
  bool bundleBuilder = std::any_of(ctx.modules.begin(), ctx.modules.end(),
                                   [](auto& m) { return m->id() == kBundleModule; });
  Html headActions;
  if (const Case* c = ctx.cur())
    for (auto& m : ctx.modules) headActions += m->caseActions(*c);
  return renderWorkspace(ctx.data, ctx.cur(), ctx.view<TrackerView>(),
                         {.canOpenBundle = bundleBuilder, .headActions = headActions});
}

std::string TrackerModule::figure(const Case& c) const {
  int pct = score(c).pct;
  return std::to_string(pct) + "% \xC2\xB7 " + std::string(band(pct).t);
}

std::optional<DocFile> TrackerModule::docFile(std::string_view path) const {
  return documentPagePicture(path, documents_);
}

std::optional<Reply> TrackerModule::showFound(Context& ctx, const FoundPlace& place) const {
  Case* c = ctx.cur();
  if (!c) return std::nullopt;
  auto& v = ctx.view<TrackerView>();
  if (place.kind == "note") {
    // Items are looked up in the checklist of the case's own side, so an id from the other side's
    // list alone gives no reply.
    auto at = locateItem(stagesFor(c->side), place.item);
    if (!at) return std::nullopt;
    v.view = "check";
    // The stage must be set as well as the tab: only the selected stage's items are drawn, and the
    // scroll below aims at the checkbox id itemRow writes.
    v.currentStage = static_cast<int>(at->stage);
    Reply r;
    r.scroll = "#chk-" + place.item;
    return r;
  }
  const CaseDocument* found = nullptr;
  for (const CaseDocument& d : c->docs)
    if (d.id == place.item) found = &d;
  if (!found) return Reply::failure("That document is no longer in the case.");
  v.view = "docs";
  ctx.later<Result<PrintDoc>>(
      Effect::view,
      [doc = *found, place, &store = ctx.documents](const Background::Tell& tell) {
        tell("Opening " + doc.name + "\xE2\x80\xA6");
        return documentView(doc, store, parseQuery(place.query), place.part);
      },
      [](Context&, Result<PrintDoc>& made) {
        if (!made) return Reply::failure(made.message());
        Reply r;
        r.doc = std::move(*made);
        return r;
      });
  return Reply{};
}

void TrackerModule::caseChanged(Context& ctx) const {
  auto& view = ctx.view<TrackerView>();
  // Moved out before the reset, which puts tab, stage, open note, review and draft back to their
  // defaults.
  auto form = std::move(view.form);  // a form open over the list stays open
  view = {};
  view.form = std::move(form);
}

}  // namespace dw
