/*
 * Builds the parts that the billing tabs share: tiles, pills, badges, labelled cells and the
 * invoice and payment tables. Both tables work alike: they count the rows, return a panel with a
 * short message if there are none, and otherwise sort newest first and build one table row per
 * item. Rows carry pointers to a case and its item, so the practice data must outlive the call.
 * Cells repeat their column heading, which has to be kept in step with the table head.
 */
#include "modules/billing/portal_parts.h"

#include <algorithm>

#include "base/text.h"
#include "billing/money.h"

namespace dw {

namespace {

// A panel holding a table; a wide table (one that shows the case, or the
// invoices with their status and actions) stacks into cards at a wider width.
Html tablePanel(std::string_view title, std::string_view count, bool wide, const Html& body) {
  return h(
      "<section class=\"panel bpanel{}\"><div class=\"panel-head\"><h2>{}</h2><span "
      "class=\"label\">{}</span></div>{}</section>",
      when(wide, " wide"), title, count, body);
}

Html caseCell(const Case& c) {
  return cell("Case / client", h("<span class=\"bt-case\">{}</span><span class=\"src\">{}</span>",
                                 c.name, c.client.empty() ? kDash : std::string_view(c.client)));
}

template <class T>
void newestFirst(std::vector<Row<T>>& rows) {
  // Dates are compared as text, which is date order for ISO dates. The stable sort leaves items of
  // the same date in the order they were given.
  std::stable_sort(rows.begin(), rows.end(),
                   [](auto& a, auto& b) { return a.item->date > b.item->date; });
}

}  // namespace

Html tile(std::string_view label, const Amount& amount, bool bad) {
  return h(
      "<div class=\"tile\"><span class=\"label\">{}</span><span class=\"tile-amt{}\">{}</span>"
      "</div>",
      label, when(bad, " bad"), NGN(amount));
}

Html statusPill(const InvoiceStatus& s) {
  // The tone is used directly as a CSS class, so a new tone needs a matching style.
  return h("<span class=\"pill {}\">{}</span>", s.tone, s.text);
}

Html kindBadge(const std::string& kind, const std::string& desc) {
  // The one-argument overload supplies the badge text, so this call does not recurse.
  return h("<span class=\"kind\">{}</span> {}", dw::kindBadge(kind), desc);
}

std::string caseAndClient(const Case& c) {
  return c.name + " \xC2\xB7 " + (c.client.empty() ? std::string(kDash) : c.client);
}

Html cell(std::string_view label, const Html& content, std::string_view cls) {
  // Without a class the attribute is left out altogether rather than written empty.
  if (cls.empty()) return h("<td data-label=\"{}\">{}</td>", label, content);
  return h("<td class=\"{}\" data-label=\"{}\">{}</td>", cls, label, content);
}

// Takes the rows by value because it sorts them; the caller's own vector keeps its order unless it
// is moved in.
Html invTable(std::vector<Row<Invoice>> rows, std::string_view title, bool showCase,
              const CivilDate& on) {
  std::string count = plural(static_cast<int64_t>(rows.size()), "invoice", "invoices");
  if (rows.empty())
    return tablePanel(title, count, true, Html::literal("<p class=\"empty\">No invoices yet.</p>"));
  newestFirst(rows);
  Html body;
  for (auto [c, inv] : rows) {
    // What has been paid is worked out once and used for both the outstanding figure and the
    // status, so the two columns rest on the same sum.
    Amount settled = invPaid(*c, *inv);
    Amount owed = outstanding(*inv, settled);
    Html actions =
        h("<button type=\"button\" class=\"linkbtn ac\" data-act=\"viewInvoice\" data-id=\"{}\" "
          "data-invoice=\"{}\">View</button>",
          c->id, inv->id);
    // A settled invoice can still be viewed but offers no payment button.
    if (owed.positive())
      actions +=
          h(" \xC2\xB7 <button type=\"button\" class=\"linkbtn ac\" data-act=\"paymentForm\" "
            "data-id=\"{}\" data-invoice=\"{}\">Record payment</button>",
            c->id, inv->id);
    // The row always has eight slots. Without the case column the second one is empty markup, and
    // the table head below leaves out its heading on the same condition; changing one without the
    // other would shift the columns.
    body += h(
        "<tr>{}{}{}{}{}{}{}{}</tr>", cell("Invoice", h("<span class=\"mono\">{}</span>", inv->no)),
        showCase ? caseCell(*c) : Html(), cell("Date", Html::text(fmtDate(inv->date)), "date"),
        cell("Due", Html::text(fmtDate(inv->due)), "date"),
        cell("Total", Html::text(NGN(Amount::of(inv->total))), "num"),
        cell("Outstanding", Html::text(NGN(owed)), "num"),
        cell("Status", statusPill(invStatus(*inv, settled, on))), cell("", actions, "acts"));
  }
  return tablePanel(
      title, count, true,
      h("<div class=\"bt-wrap\"><table class=\"btable\"><thead><tr><th>Invoice</th>{}<th>Date</th>"
        "<th>Due</th><th class=\"num\">Total</th><th class=\"num\">Outstanding</th><th>Status</th>"
        "<th><span class=\"vh\">Actions</span></th></tr></thead><tbody>{}</tbody></table></div>",
        showCase ? Html::literal("<th>Case / client</th>") : Html(), body));
}

// Unlike the invoice table, which is always wide, this one is wide only when it shows the case
// column.
Html payTable(std::vector<Row<Payment>> rows, std::string_view title, bool showCase) {
  std::string count = plural(static_cast<int64_t>(rows.size()), "payment", "payments");
  if (rows.empty())
    return tablePanel(title, count, showCase,
                      Html::literal("<p class=\"empty\">No payments recorded yet.</p>"));
  newestFirst(rows);
  Html body;
  for (auto [c, p] : rows) {
    // No invoice means the money was paid on account, and the "For" column says so.
    const Invoice* inv = invoiceOf(*c, *p);
    Html method = Html::text(p->method);
    if (!p->ref.empty()) method += h("<span class=\"src\">{}</span>", p->ref);
    // Withheld tax has its own column, so "Received" is the money that came in: 950.00 paid with
    // 50.00 withheld shows both figures, not 1,000.00. No tax shows a dash.
    Amount wht = Amount::of(p->wht);
    body += h(
        "<tr>{}{}{}{}{}{}{}{}</tr>", cell("Date", Html::text(fmtDate(p->date)), "date"),
        cell("Receipt", h("<span class=\"mono\">{}</span>", p->receiptNo)),
        showCase ? caseCell(*c) : Html(),
        cell("For", inv ? h("<span class=\"mono\">{}</span>", inv->no) : Html::text("On account")),
        cell("Method", method), cell("Received", Html::text(NGN(Amount::of(p->amount))), "num"),
        cell("WHT", Html::text(wht.zero() ? std::string(kDash) : NGN(wht)), "num"),
        cell("",
             h("<button type=\"button\" class=\"linkbtn ac\" data-act=\"viewReceipt\" "
               "data-id=\"{}\" data-payment=\"{}\">Receipt</button>",
               c->id, p->id),
             "acts"));
  }
  return tablePanel(
      title, count, showCase,
      h("<div class=\"bt-wrap\"><table class=\"btable\"><thead><tr><th>Date</th><th>Receipt</th>{}"
        "<th>For</th><th>Method</th><th class=\"num\">Received</th><th class=\"num\">WHT</th>"
        "<th><span class=\"vh\">Actions</span></th></tr></thead><tbody>{}</tbody></table></div>",
        showCase ? Html::literal("<th>Case / client</th>") : Html(), body));
}

}  // namespace dw
