/*
 * Builds the printed receipt for one payment from the shared letterhead and row pieces. It states
 * the sum in words, then the figures and what the payment was for, and for an invoice also the
 * balance left. That balance is the one just after this payment, so payments with later dates do
 * not change it.
 */
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "billing/words.h"
#include "modules/billing/fin_docs.h"

namespace dw {

namespace {

// The invoice's balance just after `p`: its total less the payments on it
// dated before `p`, or on the same date and recorded no later; never below 0.
Amount balanceAfter(const Case& c, const Invoice& inv, const Payment& p) {
  Amount settled;
  // Set once the loop has passed p itself, which makes the order of the list decide between
  // payments of the same date. With three payments of 100 on one day against an invoice of 500,
  // the second receipt shows 300: the first two count, the third does not.
  bool recordedLater = false;
  for (auto& q : c.billing->payments) {
    if (q.invoiceId == p.invoiceId && (q.date < p.date || (q.date == p.date && !recordedLater)))
      settled += settledBy(q);
    // Compares addresses, so p must be the element in the case's own list. With a copy the flag
    // would never be set, and all payments of that date would count.
    if (&q == &p) recordedLater = true;
  }
  return outstanding(inv, settled);
}

}  // namespace

Html receiptHTML(const FirmSettings& s, const Case& c, const Payment& p) {
  const Invoice* inv = invoiceOf(c, p);
  Amount amount = Amount::of(p.amount), tax = Amount::of(p.wht);
  auto inWords = nairaWords(amount);
  // Falls back to the figure when the amount has no wording.
  Html sum = h("<p class=\"fd-sum\">The sum of <b>{}</b>.</p>", inWords ? *inWords : NGN(amount));
  Html rows = sumRow("Amount received", NGN(amount));
  if (!tax.zero()) rows += sumRow("Withholding tax deducted by client", NGN(tax));
  rows += textRow("Payment method", p.ref.empty() ? p.method : p.method + ", " + p.ref);
  rows += textRow("Being payment for",
                  inv ? "Invoice " + inv->no : std::string("Deposit on account (retainer)"));
  if (inv) rows += sumRow("Balance remaining on invoice", NGN(balanceAfter(c, *inv, p)), true);
  // The paragraph is left open here so the suit number can be added, and is closed after it.
  Html matter = h("<p class=\"fd-re\">Matter: {}", c.name);
  if (!c.suit.empty()) matter += h(", Suit No {}", c.suit);
  matter += Html::literal("</p>");
  return h(
      "{}{}<table class=\"fd-head\"><tr><td><b>Received from</b><br>{}</td><td "
      "class=\"fd-right\"><b>Receipt no.</b> <span class=\"fd-nw\">{}</span><br><b>Date</b> <span "
      "class=\"fd-nw\">{}</span><br><b>Our ref</b> <span class=\"fd-nw\">{}</span></td></tr>"
      "</table>{}<table class=\"fd-totals fd-full\"><tbody>{}</tbody></table>{}<div "
      "class=\"fd-sign\"><div>______________________________</div><div>For: {}</div></div>",
      sampleNote(s), letterhead(s, "RECEIPT"),
      c.client.empty() ? kDash : std::string_view(c.client), p.receiptNo, fmtDate(p.date), c.ref,
      sum, rows, matter, s.firm);
}

}  // namespace dw
