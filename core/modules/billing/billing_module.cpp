#include "modules/billing/billing_module.h"

#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "modules/billing/billing_actions.h"
#include "modules/billing/portal.h"
#include "shell/context.h"

namespace dw {

void BillingModule::addActions(Actions& actions) const {
  addPortalActions(actions);
  addFormActions(actions);
  addTimerActions(actions);
}

Html BillingModule::pane(Context& ctx) const {
  settings(ctx.data);
  return renderBilling(ctx.data, ctx.cur(), ctx.view<BillingView>(), today());
}

std::string BillingModule::figure(const Case& c) const {
  return moneyFigure(c);
}

// A case opened from the list while Billing is shown opens on its ledger,
// the one already open as well.
void BillingModule::caseOpened(Context& ctx) const {
  ctx.view<BillingView>().btab = "case";
}

}  // namespace dw
