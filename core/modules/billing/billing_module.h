// Billing: the third module. Its pane is the billing portal (the open
// case's ledger and the firm's accounts); its case-list figure is the
// case's money position ("Owes ₦406k"). Choosing it shows its pane in the
// narrow layout.
#pragma once

#include "shell/module.h"
#include "shell/module_ids.h"

namespace dw {

class BillingModule : public Module {
 public:
  std::string_view id() const override { return kBillingModule; }
  std::string_view label() const override { return "Billing"; }
  bool opensPane() const override { return true; }
  void addActions(Actions& actions) const override;
  Html pane(Context& ctx) const override;
  std::string figure(const Case& c) const override;
  void caseOpened(Context& ctx) const override;
};

}  // namespace dw
