/*
 * Draws the invoice form, refreshes its summary tiles and reads it back. The three share the
 * checkbox names from pickName and the walk over the case's unbilled entries, so the preview and
 * the order count the same ticks. Nothing is billed here: readInvoice only returns an
 * InvoiceOrder.
 */
#include "modules/billing/invoice_form.h"

#include "base/dates.h"
#include "base/decimal.h"
#include "base/typed_date.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/portal_parts.h"
#include "shell/date_input.h"

namespace dw {

namespace {

// Used both to draw a checkbox and to look for it in the request, so a tick is tied to the entry's
// id and not to its place in the list.
std::string pickName(const LedgerEntry& e) {
  return "pick-" + e.id;
}

// Goes through the entries and asks the request about each, not the other way round. A tick for an
// entry invoiced or removed since the form was drawn is therefore ignored, and the order is that
// of unbilled().
std::vector<const LedgerEntry*> ticked(const Case& c, const Request& req) {
  std::vector<const LedgerEntry*> out;
  for (auto* e : unbilled(c))
    if (req.flag(pickName(*e).c_str())) out.push_back(e);
  return out;
}

// VAT is charged on the fees alone. Fees of 100,000 and disbursements of 20,000 at 7.5% give VAT
// of 7,500 and a total of 127,500.
Html tiles(const std::vector<const LedgerEntry*>& entries, bool vatOn, double vatRate) {
  Amount fees, disb;
  for (auto* e : entries) (e->kind == "disb" ? disb : fees) += entryVal(*e);
  Amount vat = vatOn ? vatOf(fees, vatRate) : Amount();
  return tile("Fees", fees) + tile("VAT", vat) + tile("Disbursements", disb) +
         tile("Invoice total", fees + vat + disb);
}

}  // namespace

Html invoiceForm(const FirmSettings& s, const Case& c, const std::string& today) {
  auto entries = unbilled(c);
  Html rows;
  for (auto* e : entries)
    rows +=
        h("<tr><td><input type=\"checkbox\" name=\"{}\" value=\"true\" checked "
          "aria-label=\"Include item\" data-change=\"invoicePreview\"></td><td>{} \xC2\xB7 {}</td>"
          "<td class=\"num\">{}</td></tr>",
          pickName(*e), fmtDate(e->date), kindBadge(e->kind, e->desc), NGN(entryVal(*e)));
  return h(
      "<form class=\"bform\" data-act=\"createInvoice\" data-id=\"{}\"><h2>Generate invoice</h2>"
      "<p class=\"src\">{}</p><div class=\"pick-wrap\"><table class=\"pick\"><thead>"
      "<tr><th><span class=\"vh\">Include</span></th><th>Item</th><th class=\"num\">Amount</th>"
      "</tr></thead><tbody>{}</tbody></table></div><div class=\"grid2\"><div class=\"field\">"
      "<label for=\"inv-date\">Invoice date<span class=\"req\" aria-hidden=\"true\">*</span>"
      "</label>{}</div><div "
      "class=\"field\"><label for=\"inv-terms\">Payment due in (days)</label><input "
      "id=\"inv-terms\" name=\"terms\" inputmode=\"numeric\" value=\"{}\"></div></div><label "
      "class=\"check\"><input type=\"checkbox\" name=\"vat\" value=\"true\"{} "
      "data-change=\"invoicePreview\"> Charge VAT at {}% on professional fees</label><div "
      "class=\"tiles\" id=\"inv-tiles\">{}</div><p class=\"err\" id=\"inv-err\" role=\"alert\">"
      "</p><div class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"closeDialog\">Cancel"
      "</button><button type=\"submit\" class=\"btn primary\">Create invoice</button></div></form>",
      c.id, caseAndClient(c), rows,
      dateInput(Html::literal("id=\"inv-date\" name=\"date\" required"), today), s.terms,
      when(s.vat, " checked"), jsonNumber(s.vatRate), tiles(entries, s.vat, s.vatRate));
}

Html invoiceTiles(const FirmSettings& s, const Case& c, const Request& req) {
  // The VAT tick comes from the form, the rate from the firm settings.
  return tiles(ticked(c, req), req.flag("vat"), s.vatRate);
}

Result<InvoiceOrder> readInvoice(const Case& c, const Request& req) {
  // Parsed first but judged last, so that the messages follow the form: items, date, then terms.
  auto terms = termsDays(req.text("terms"));
  InvoiceOrder order;
  for (auto* e : ticked(c, req)) order.entryIds.push_back(e->id);
  order.date = typedDateValue(req.text("date"));
  order.vat = req.flag("vat");
  if (order.entryIds.empty()) return Status::error("Tick at least one item to bill.");
  if (!parseIsoDate(order.date)) return Status::error("Enter the invoice date.");
  if (!terms) return Status::error(kTermsTooLong);
  // Must come after the checks: it needs a valid date and dereferences terms. An invoice of 2
  // March with 14 days falls due on 16 March.
  order.due = addDays(order.date, static_cast<int>(*terms));
  return order;
}

}  // namespace dw
