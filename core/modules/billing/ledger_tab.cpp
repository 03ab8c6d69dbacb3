/*
 * Draws the open case's ledger from top to bottom: heading, money tiles, toolbar, unbilled
 * entries, invoices and payments. It only reads the records; the buttons send the case's id to the
 * actions that change them. The tiles and the unbilled panel's total come from one CaseMoney, so
 * they agree with each other. The date passed in, not the clock, is used for the money position
 * and the invoice table.
 */
#include "base/text.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/portal_parts.h"
#include "modules/billing/tabs.h"
#include "shell/timer_views.h"

namespace dw {

namespace {

// The rows and the count come from unbilled(c), the total from the caller's CaseMoney, so both
// must be taken from the case in the same state.
Html unbilledPanel(const Case& c, const CaseMoney& m) {
  auto entries = unbilled(c);
  // Counted before the branch, because the heading shows the count for an empty list too.
  std::string count = plural(static_cast<int64_t>(entries.size()), "item", "items");
  Html body;
  if (entries.empty()) {
    body = Html::literal(
        "<p class=\"empty\">Nothing unbilled. Log time, fixed fees and disbursements as the work "
        "is done, then generate an invoice.</p>");
  } else {
    Html rows;
    for (auto* e : entries) {
      // Hours mean something for time entries only; fees and disbursements show a dash. 1.5 hours
      // are shown as "1.50".
      Html hours =
          Html::text(e->kind == "time" ? Amount::of(e->hours).fixed2() : std::string(kDash));
      // The cells must keep the order of the column headings below. The last one has no label,
      // only the Remove button, which opens the question first and carries both ids for it.
      rows += h("<tr>{}{}{}{}{}{}</tr>", cell("Date", Html::text(fmtDate(e->date)), "date"),
                cell("Item", kindBadge(e->kind, e->desc)),
                cell("By", Html::text(e->earner.empty() ? kDash : std::string_view(e->earner))),
                cell("Hours", hours, "num"), cell("Amount", Html::text(NGN(entryVal(*e))), "num"),
                cell("",
                     h("<button type=\"button\" class=\"linkbtn\" data-act=\"confirmRemoveEntry\" "
                       "data-id=\"{}\" data-entry=\"{}\">Remove</button>",
                       c.id, e->id),
                     "acts"));
    }
    body =
        h("<div class=\"bt-wrap\"><table class=\"btable\"><thead><tr><th>Date</th><th>Item</th>"
          "<th>By</th><th class=\"num\">Hours</th><th class=\"num\">Amount</th><th><span "
          "class=\"vh\">Actions</span></th></tr></thead><tbody>{}</tbody></table></div>",
          rows);
  }
  return h(
      "<section class=\"panel bpanel\"><div class=\"panel-head\"><h2>Unbilled work and "
      "expenses</h2><span class=\"label\">{} \xC2\xB7 {}</span></div>{}</section>",
      count, NGN(m.unbilled), body);
}

}  // namespace

Html ledgerTab(const PracticeData& data, const Case& c, const CivilDate& on) {
  CaseMoney m = caseMoney(c, on);
  // A case may have no billing record yet. It then counts as having no arrangement, and the
  // heading says so.
  std::string arrangement = c.billing ? c.billing->arrangement : "";
  Html head =
      h("<section class=\"panel ledger-head\"><div><div class=\"label\">Case ledger \xC2\xB7 <span "
        "class=\"mono\">{}</span></div><h2>{}</h2><p class=\"src\">Client: {} \xC2\xB7 {}</p></div>"
        "<button type=\"button\" class=\"btn small\" data-act=\"arrangementForm\" data-id=\"{}\">"
        "Edit fee arrangement</button></section>",
        c.ref, c.name, c.client.empty() ? kDash : std::string_view(c.client),
        arrangement.empty() ? "Fee arrangement not recorded" : arrangement, c.id);

  // A negative balance means the client has paid more than is due. The sign is turned and the
  // label changed, so -5,000 reads as a credit of 5,000. The last argument is true while something
  // is overdue.
  Html tiles = tile("Unbilled work", m.unbilled) + tile("Invoiced", m.invoiced) +
               tile("Received", m.received) +
               tile(m.balance.negative() ? "Credit on account" : "Balance due",
                    m.balance.negative() ? -m.balance : m.balance, m.overdue.positive());

  // Greys out "Generate invoice" when there is nothing to bill. The invoiceForm action makes the
  // same test again, since the ledger may change after the page is drawn.
  bool anyUnbilled = !unbilled(c).empty();
  Html toolbar = h(
      "<div class=\"toolbar\">{}<button type=\"button\" class=\"btn\" data-act=\"entryForm\" "
      "data-id=\"{}\" data-kind=\"time\">+ Log time</button><button type=\"button\" class=\"btn\" "
      "data-act=\"entryForm\" data-id=\"{}\" data-kind=\"fee\">+ Fixed fee</button><button "
      "type=\"button\" class=\"btn\" data-act=\"entryForm\" data-id=\"{}\" data-kind=\"disb\">+ "
      "Disbursement</button><button type=\"button\" class=\"btn\" data-act=\"paymentForm\" "
      "data-id=\"{}\">Record payment</button><button type=\"button\" class=\"btn primary\" "
      "data-act=\"invoiceForm\" data-id=\"{}\"{}>Generate invoice</button><button type=\"button\" "
      "class=\"btn\" data-act=\"caseStatement\" data-id=\"{}\">Statement of account</button></div>",
      timerButton(data, c), c.id, c.id, c.id, c.id, c.id, when(!anyUnbilled, " disabled"), c.id);

  // The rows hold pointers to the case and to its stored invoices and payments, not copies. The
  // case must stay unchanged until both tables are drawn. Without a billing record the lists stay
  // empty, and the tables are still drawn.
  std::vector<Row<Invoice>> invoices;
  std::vector<Row<Payment>> payments;
  if (c.billing) {
    for (auto& inv : c.billing->invoices) invoices.push_back({&c, &inv});
    for (auto& p : c.billing->payments) payments.push_back({&c, &p});
  }
  return h("{}<div class=\"tiles\">{}</div>{}{}{}{}", head, tiles, toolbar, unbilledPanel(c, m),
           invTable(std::move(invoices), "Invoices for this case", false, on),
           payTable(std::move(payments), "Payments received", false));
}

}  // namespace dw
