#include "modules/readiness/readiness_module.h"

#include "modules/readiness/readiness_actions.h"
#include "modules/readiness/readiness_view.h"
#include "modules/readiness/workspace.h"
#include "tracker/readiness.h"

namespace dw {

void ReadinessModule::addActions(Actions& actions) const {
  addReadinessActions(actions);
}

Html ReadinessModule::pane(Context& ctx) const {
  return renderWorkspace(ctx.data, ctx.cur(), ctx.view<ReadinessView>());
}

std::string ReadinessModule::figure(const Case& c) const {
  int pct = score(c).pct;
  return std::to_string(pct) + "% \xC2\xB7 " + std::string(band(pct).t);
}

void ReadinessModule::caseChanged(Context& ctx) const {
  ctx.view<ReadinessView>() = {};
}

}  // namespace dw
