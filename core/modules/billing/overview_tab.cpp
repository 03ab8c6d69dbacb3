/*
 * Builds the firm overview from one pass over the cases. That pass sums the tiles, keeps the
 * matters that have billing activity and gathers the overdue invoices. The matters are then sorted
 * by what is still to be collected or billed and turned into rows, and the overdue invoices go to
 * the shared invoice table. Matters and invoice rows hold pointers into the practice data, which
 * must stay unchanged until the HTML is built.
 */
#include <algorithm>

#include "base/text.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/portal_parts.h"
#include "modules/billing/tabs.h"

namespace dw {

namespace {

struct Matter {
  const Case* c;
  // Computed once per case, so the sort and the row read the same figures as the tiles.
  CaseMoney m;
};

Html matterRow(const Matter& row) {
  const Case& c = *row.c;
  const CaseMoney& m = row.m;
  Html who =
      h("<span class=\"bt-case\">{}</span><span class=\"src\"><span class=\"mono\">{}</span>"
        " \xC2\xB7 {}</span>",
        c.name, c.ref, c.client.empty() ? "\xE2\x80\x94" : std::string_view(c.client));
  Html balance = Html::text(NGN(m.balance));
  // The balance is emphasised when some of it is overdue, not merely because money is owed.
  if (m.overdue.positive()) balance = h("<strong class=\"bad-text\">{}</strong>", balance);
  Html actions =
      h("<button type=\"button\" class=\"linkbtn ac\" data-act=\"openLedger\" data-id=\"{}\">Open "
        "ledger</button>",
        c.id);
  if (m.unbilled.positive())
    actions +=
        h(" \xC2\xB7 <button type=\"button\" class=\"linkbtn ac\" data-act=\"invoiceForm\" "
          "data-id=\"{}\">Bill now</button>",
          c.id);
  return h("<tr>{}{}{}{}{}{}</tr>", cell("Case / client", who),
           cell("Unbilled", Html::text(NGN(m.unbilled)), "num"),
           cell("Invoiced", Html::text(NGN(m.invoiced)), "num"),
           cell("Received", Html::text(NGN(m.received)), "num"), cell("Balance", balance, "num"),
           cell("", actions, "acts"));
}

}  // namespace

Html overviewTab(const PracticeData& data, const CivilDate& on) {
  // Dates are matched to the year by their leading text: "2025" matches "2025-03-14".
  std::string year = std::to_string(on.year);
  Amount unbilled, invoicedYear, receivedYear, outstandingSum, overdue;
  std::vector<Matter> matters;
  std::vector<Row<Invoice>> overdueInvoices;
  for (auto& c : data.cases) {
    CaseMoney m = caseMoney(c, on);
    unbilled += m.unbilled;
    // A negative balance is left out, so one client's credit does not hide another's debt:
    // balances of 500 and -200 show 500 outstanding, not 300.
    if (m.balance.positive()) outstandingSum += m.balance;
    overdue += m.overdue;
    if (c.billing) {
      for (auto& inv : c.billing->invoices) {
        if (inv.date.starts_with(year)) invoicedYear += Amount::of(inv.total);
        if (invStatus(c, inv, on).overdue()) overdueInvoices.push_back({&c, &inv});
      }
      for (auto& p : c.billing->payments)
        if (p.date.starts_with(year)) receivedYear += settledBy(p);
    }
    // One non-zero figure is enough to list the matter, so a case with only a deposit received
    // still appears. The rest are counted as idle below.
    if (!m.unbilled.zero() || !m.invoiced.zero() || !m.received.zero()) matters.push_back({&c, m});
  }
  // Largest balance plus unbilled work first: 100 owed with 50 unbilled comes before 120 owed with
  // none. Ties keep the order of the cases.
  std::stable_sort(matters.begin(), matters.end(), [](const Matter& a, const Matter& b) {
    return a.m.balance + a.m.unbilled > b.m.balance + b.m.unbilled;
  });

  Html tiles =
      tile("Unbilled work in progress", unbilled) + tile("Invoiced in " + year, invoicedYear) +
      tile("Received in " + year, receivedYear) + tile("Outstanding from clients", outstandingSum) +
      tile("Overdue", overdue, overdue.positive());
  Html rows;
  for (auto& m : matters) rows += matterRow(m);
  Html table =
      matters.empty()
          ? Html()
          : h("<div class=\"bt-wrap\"><table class=\"btable\"><thead><tr><th>Case / client</th>"
              "<th class=\"num\">Unbilled</th><th class=\"num\">Invoiced</th><th "
              "class=\"num\">Received</th><th class=\"num\">Balance</th><th><span "
              "class=\"vh\">Actions</span></th></tr></thead><tbody>{}</tbody></table></div>",
              rows);
  // Each case adds at most one matter, so this unsigned subtraction cannot wrap below zero.
  size_t idle = data.cases.size() - matters.size();
  Html idleNote;
  if (idle)
    idleNote =
        h("<p class=\"src bp-note\">{} with no billing activity yet. Select one from the case list "
          "to start its ledger.</p>",
          plural(static_cast<int64_t>(idle), "matter", "matters"));
  return h(
      "<div class=\"tiles\">{}</div><section class=\"panel bpanel wide\"><div "
      "class=\"panel-head\"><h2>Matters</h2><span class=\"label\">Open a ledger to log work or "
      "bill</span></div>{}{}</section>{}",
      tiles, table, idleNote, invTable(std::move(overdueInvoices), "Overdue invoices", true, on));
}

}  // namespace dw
