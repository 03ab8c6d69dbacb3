/*
 * Connects the case workspace to the shell: it registers the module's actions, renders the pane,
 * gives the figure for the case list and resets the view state when the case changes. The pane
 * also gathers what the other modules contribute.
 */
#include "modules/tracker/tracker_module.h"

#include <algorithm>

#include "modules/tracker/cases/case_actions.h"
#include "modules/tracker/cases/document_actions.h"
#include "modules/tracker/cases/file_intake.h"
#include "modules/tracker/checklist_actions.h"
#include "modules/tracker/drafting/draft_actions.h"
#include "modules/tracker/tracker_view.h"
#include "modules/tracker/workspace.h"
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
  // The other modules are asked for buttons only when a case is open, as caseActions needs one.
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

void TrackerModule::caseChanged(Context& ctx) const {
  auto& view = ctx.view<TrackerView>();
  // The form is moved out before the reset, which would otherwise discard it. Everything else
  // returns to its default: checklist tab, first stage, no open note, review or draft.
  auto form = std::move(view.form);  // a form open over the list stays open
  view = {};
  view.form = std::move(form);
}

}  // namespace dw
