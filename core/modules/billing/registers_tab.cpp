// The firm-wide registers: every invoice (with the Invoices tab's filter)
// and every payment, across all cases.
#include "billing/ledger_rules.h"
#include "modules/billing/portal_parts.h"
#include "modules/billing/tabs.h"

namespace dw {

namespace {

// "paid" and "out" split the invoices between them, since one is the negation of the other. A
// value not tested here, "all" included, passes every invoice, so an unknown filter gives the full
// list and not an empty one.
bool passes(std::string_view filter, const InvoiceStatus& s) {
  if (filter == "out") return !s.paid();
  if (filter == "od") return s.overdue();
  if (filter == "paid") return s.paid();
  return true;
}

}  // namespace

Html invoicesTab(const PracticeData& data, std::string_view filter, const CivilDate& on) {
  std::vector<Row<Invoice>> rows;
  // The loops go by reference because the rows hold the addresses of the case and the invoice: a
  // copied loop variable would leave them pointing at something gone.
  for (auto& c : data.cases)
    if (c.billing)
      for (auto& inv : c.billing->invoices)
        if (passes(filter, invStatus(c, inv, on))) rows.push_back({&c, &inv});
  Html buttons;
  // With an unknown filter all three tests in `passes` fall through, so the table is full but no
  // button is marked pressed.
  for (auto [value, label] : {std::pair{"all", "All"}, std::pair{"out", "Outstanding"},
                              std::pair{"od", "Overdue"}, std::pair{"paid", "Paid"}})
    buttons +=
        h("<button type=\"button\" data-act=\"invFilter\" data-value=\"{}\" "
          "aria-pressed=\"{}\">{}</button>",
          value, filter == value ? "true" : "false", label);
  return h("<div class=\"seg inv-filter\" role=\"group\" aria-label=\"Filter invoices\">{}</div>{}",
           buttons, invTable(std::move(rows), "Invoices", true, on));
}

Html paymentsTab(const PracticeData& data) {
  std::vector<Row<Payment>> rows;
  for (auto& c : data.cases)
    if (c.billing)
      for (auto& p : c.billing->payments) rows.push_back({&c, &p});
  return payTable(std::move(rows), "All payments received", true);
}

}  // namespace dw
