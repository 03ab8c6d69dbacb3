/*
 * Ties the readiness workspace to the shell: it registers the module's groups of actions, draws
 * the pane from the practice data, the current case and the session's view, and sums up a case's
 * score as one line of text.
 */
#include "modules/readiness/readiness_module.h"

#include "modules/readiness/case_actions.h"
#include "modules/readiness/document_actions.h"
#include "modules/readiness/draft_actions.h"
#include "modules/readiness/file_intake.h"
#include "modules/readiness/readiness_actions.h"
#include "modules/readiness/readiness_view.h"
#include "modules/readiness/workspace.h"
#include "tracker/readiness.h"

namespace dw {

void ReadinessModule::addActions(Actions& actions) const {
  addReadinessActions(actions);
  addCaseActions(actions);
  addDocumentActions(actions);
  addFileIntakeActions(actions);
  addDraftActions(actions);
}

Html ReadinessModule::pane(Context& ctx) const {
  // Stays false when ctx.modules holds no module with the id "bundle"; the workspace is told which
  // it is.
  bool bundleBuilder = false;
  for (auto& m : ctx.modules) bundleBuilder = bundleBuilder || m->id() == "bundle";
  return renderWorkspace(ctx.data, ctx.cur(), ctx.view<ReadinessView>(), bundleBuilder);
}

std::string ReadinessModule::figure(const Case& c) const {
  int pct = score(c).pct;
  return std::to_string(pct) + "% \xC2\xB7 " + std::string(band(pct).t);
}

void ReadinessModule::caseChanged(Context& ctx) const {
  auto& view = ctx.view<ReadinessView>();
  auto form = std::move(view.form);  // a form open over the list stays open
  view = {};
  view.form = std::move(form);
}

}  // namespace dw
