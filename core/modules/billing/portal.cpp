/*
 * Builds the billing pane's HTML from the practice data and the session's view state, both taken
 * as const. renderBilling resolves the requested tab once through shownTab, and that one answer
 * drives the tab bar, the choice of body and the panel's label, which keeps them in step.
 */
#include "modules/billing/portal.h"

#include "billing/firm_settings.h"
#include "modules/billing/tabs.h"

namespace dw {

namespace {

Html header(const FirmSettings& s) {
  return h(
      "<div class=\"bp-head\"><div class=\"label\">Billing &amp; accounts \xC2\xB7 Admin</div>"
      "<h1 tabindex=\"-1\">{}</h1><div class=\"tags\"><span class=\"tag\">Fees, invoices, receipts "
      "and statements</span><span class=\"tag\">Stored on this computer only</span>{}</div></div>",
      s.firm,
      s.sample ? Html::literal("<span class=\"tag sample\">Sample firm details</span>") : Html());
}

Html tabBar(const Case* cur, std::string_view shown) {
  struct Tab {
    const char* value;
    const char* label;
  };
  static constexpr Tab kTabs[] = {
      {"case", "Case ledger"},  {"overview", "Firm overview"},       {"invoices", "Invoices"},
      {"payments", "Payments"}, {"statements", "Client statements"}, {"settings", "Firm settings"}};
  Html tabs;
  for (const Tab& t : kTabs) {
    // With no open case there is no ledger to show, so five buttons are drawn instead of six.
    if (std::string_view(t.value) == "case" && !cur) continue;
    // Only the selected button stays in the Tab key order; the id is what the panel's
    // aria-labelledby refers to.
    tabs +=
        h("<button type=\"button\" role=\"tab\" id=\"btab-{}\" aria-selected=\"{}\"{} "
          "data-act=\"btab\" data-value=\"{}\">{}</button>",
          t.value, shown == t.value ? "true" : "false", when(shown != t.value, " tabindex=\"-1\""),
          t.value, t.label);
  }
  return h("<div class=\"tabs\" role=\"tablist\" aria-label=\"Billing sections\">{}</div>", tabs);
}

}  // namespace

std::string_view shownTab(const Case* cur, const BillingView& view) {
  // The view returned may point into view.btab, so it must not outlive `view` or a change to that
  // string.
  return view.btab == "case" && !cur ? "overview" : std::string_view(view.btab);
}

Html renderBilling(const PracticeData& data, const Case* cur, const BillingView& view,
                   const CivilDate& on) {
  // Dereferenced unchecked: data.settings must hold a value before this is called.
  const FirmSettings& s = *data.settings;
  std::string_view tab = shownTab(cur, view);
  // shownTab yields "case" only with an open case, so *cur is valid here. An unsaved draft fills
  // the settings form while the header keeps showing the saved details.
  Html body = tab == "case"         ? ledgerTab(data, *cur, on)
              : tab == "invoices"   ? invoicesTab(data, view.invFilter, on)
              : tab == "payments"   ? paymentsTab(data)
              : tab == "statements" ? statementsTab(data, view.stmt)
              : tab == "settings"   ? settingsTab(view.settingsDraft ? *view.settingsDraft : s)
                                    : overviewTab(data, on);
  return h(
      "<div class=\"bp\"><button type=\"button\" class=\"btn small back\" data-act=\"back\">"
      "\xE2\x86\x90 All cases</button>{}{}<div class=\"bp-body\" role=\"tabpanel\" "
      "aria-labelledby=\"btab-{}\">{}</div></div>",
      header(s), tabBar(cur, tab), tab, body);
}

}  // namespace dw
