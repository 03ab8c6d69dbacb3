/*
 * Draws the payment form and turns its submission into a Payment. The form offers the open
 * invoices and a deposit choice, and fills the amount from the chosen invoice's outstanding; the
 * amount field can also be rebuilt alone for another choice. readPayment then checks the submitted
 * fields in turn and stops at the first failure. Nothing here changes the case: the caller gets a
 * Payment or an error message and does the storing.
 */
#include "modules/billing/payment_form.h"

#include <algorithm>
#include <cmath>

#include "base/dates.h"
#include "base/plain_text.h"
#include "base/typed_date.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/portal_parts.h"
#include "shell/date_input.h"

namespace dw {

namespace {

// Stands in the "for" field where an invoice id would otherwise be. It must equal the option value
// written out in paymentForm, or readPayment would look for an invoice with that id and refuse the
// deposit.
constexpr std::string_view kDeposit = "deposit";
// The form's options and readPayment's check both use this list, so a method added here is offered
// and accepted together.
constexpr const char* kMethods[] = {"Bank transfer", "Cheque", "Cash", "POS", "Paystack", "USSD"};

// Returns a pointer into the case's own invoices, or null when the case has no billing or no
// invoice has that id.
const Invoice* invoiceById(const Case& c, std::string_view id) {
  if (c.billing)
    for (auto& inv : c.billing->invoices)
      if (inv.id == id) return &inv;
  return nullptr;
}

// The amount field's text: the outstanding to the kobo, halves up, with no
// grouping (406250.00); empty for a deposit.
std::string outstandingText(const Case& c, std::string_view choice) {
  // An id that is not on this case also gives empty text, the same as a deposit.
  const Invoice* inv = choice == kDeposit ? nullptr : invoiceById(c, choice);
  return inv ? invOutstanding(c, *inv).roundedHalfUp(2).fixed2() : "";
}

Html amountInput(const std::string& value) {
  return h(
      "<label for=\"pay-amount\">Amount received (\xE2\x82\xA6)<span class=\"req\" "
      "aria-hidden=\"true\">*</span></label><input id=\"pay-amount\" name=\"amount\" "
      "inputmode=\"decimal\" required value=\"{}\">",
      value);
}

}  // namespace

std::vector<const Invoice*> openInvoices(const Case& c) {
  std::vector<const Invoice*> out;
  // The test is strict: an invoice owing exactly 50 kobo counts as settled, one owing 51 is
  // listed. readPayment allows the same 50 kobo on top of the outstanding.
  if (c.billing)
    for (auto& inv : c.billing->invoices)
      if (invOutstanding(c, inv) > Amount::ofKobo(50)) out.push_back(&inv);
  return out;
}

Html paymentForm(const Case& c, const std::string& invoiceId, const std::string& today) {
  auto open = openInvoices(c);
  // Starts from the first open invoice, or a deposit when there is none. The loop replaces it only
  // if the requested invoice is open, so an unknown or settled id leaves this default.
  std::string chosen = open.empty() ? std::string(kDeposit) : open.front()->id;
  for (auto* inv : open)
    if (inv->id == invoiceId) chosen = inv->id;
  Html options;
  for (auto* inv : open)
    options += h("<option value=\"{}\"{}>Invoice {}: {} outstanding</option>", inv->id,
                 when(inv->id == chosen, " selected"), inv->no, NGN(invOutstanding(c, *inv)));
  options += h("<option value=\"deposit\"{}>Deposit on account (retainer)</option>",
               when(chosen == kDeposit, " selected"));
  Html methods;
  for (const char* m : kMethods) methods += h("<option>{}</option>", m);
  return h(
      "<form class=\"bform\" data-act=\"recordPayment\" data-id=\"{}\"><h2>Record payment</h2><p "
      "class=\"src\">{}</p><div class=\"field\"><label for=\"pay-for\">Payment for</label><select "
      "id=\"pay-for\" name=\"for\" data-change=\"paymentFor\">{}</select></div><div "
      "class=\"grid2\"><div class=\"field\"><label for=\"pay-date\">Date received<span "
      "class=\"req\" aria-hidden=\"true\">*</span></label>{}</div><div class=\"field\"><label "
      "for=\"pay-method\">Method</label><select id=\"pay-method\" name=\"method\">{}</select></div>"
      "<div class=\"field\" id=\"pay-amount-field\">{}</div><div class=\"field\"><label "
      "for=\"pay-wht\">Withholding tax deducted (\xE2\x82\xA6)</label><input id=\"pay-wht\" "
      "name=\"wht\" inputmode=\"decimal\" placeholder=\"0\"></div></div><div class=\"field\">"
      "<label for=\"pay-ref\">Reference</label><input id=\"pay-ref\" name=\"ref\" "
      "placeholder=\"Bank reference or cheque number\"></div><p class=\"src\">If the client "
      "deducted withholding tax, enter it separately. It counts towards settling the invoice and "
      "is shown on the receipt.</p><p class=\"err\" id=\"pay-err\" role=\"alert\"></p><div "
      "class=\"row-end\"><button type=\"button\" class=\"btn\" "
      "data-act=\"closeDialog\">Cancel</button><button "
      "type=\"submit\" class=\"btn primary\">Record and issue receipt</button></div></form>",
      c.id, caseAndClient(c), options,
      dateInput(Html::literal("id=\"pay-date\" name=\"date\" required"), today), methods,
      amountInput(outstandingText(c, chosen)));
}

// Shares outstandingText and amountInput with paymentForm, so the replaced field has the same id,
// name and number format as the first one.
Html paymentAmountField(const Case& c, const Request& req) {
  return amountInput(outstandingText(c, req.text("for")));
}

Result<Payment> readPayment(const Case& c, const Request& req) {
  std::string choice = req.text("for");
  // The lookup covers all invoices of the case, not just the open ones; the ceiling on the amount
  // further down limits what a settled one can take.
  const Invoice* inv = choice == kDeposit ? nullptr : invoiceById(c, choice);
  if (choice != kDeposit && !inv)
    return Status::error("Choose an invoice of this case, or a deposit on account.");
  std::string method = req.text("method");
  if (std::find(std::begin(kMethods), std::end(kMethods), method) == std::end(kMethods))
    return Status::error("Choose how the payment was made.");
  // The amount test below is written as !(amount > 0) so that NaN fails it too; amount <= 0 would
  // let NaN through. An amount such as 0.004 is positive but rounds to 0.00 and is refused as
  // well.
  double amount = num(req.text("amount"));
  double tax = num(req.text("wht"));
  // Withholding tax is optional, so NaN counts as no tax.
  if (std::isnan(tax)) tax = 0;
  // What rounds to nothing at the kobo would record a receipt for nothing.
  if (!(amount > 0) || !Amount::of(amount).roundedHalfUp(2).positive())
    return Status::error("Enter the amount received in naira.");
  if (tax < 0) return Status::error("Withholding tax cannot be negative.");
  if (tooLarge(Amount::of(amount)) || tooLarge(Amount::of(tax)))
    return Status::error(std::string(kTooLarge));
  // Only a date that parses as ISO gets into a payment. The tables and the receipt compare payment
  // dates as text, which gives the right order only in that form.
  std::string date = typedDateValue(req.text("date"));
  if (!parseIsoDate(date)) return Status::error("Enter the date the payment was received.");
  if (inv) {
    // Cash and tax together settle the invoice. With 1,000.00 owed, 950.00 received and 50.00
    // withheld passes; a total of 1,000.50 still passes and 1,000.51 is refused. The comparison
    // uses the amounts as entered, before rounding.
    Amount owed = invOutstanding(c, *inv);
    if (Amount::of(amount) + Amount::of(tax) > owed + Amount::ofKobo(50))
      return Status::error("That is more than the " + NGN(owed) + " outstanding on " + inv->no +
                           ". Record the extra as a separate deposit on account.");
  }
  Payment p;
  p.date = date;
  p.amount = Amount::of(amount).roundedHalfUp(2).toDouble();
  p.wht = Amount::of(tax).roundedHalfUp(2).toDouble();
  p.method = method;
  p.ref = std::string(trim(req.text("ref")));
  // A deposit leaves invoiceId at its default, which is what separates it from a payment on an
  // invoice.
  if (inv) p.invoiceId = inv->id;
  return p;
}

}  // namespace dw
