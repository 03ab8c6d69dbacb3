/*
 * Draws the invoice as a run of blocks. Lines and totals come from the Invoice itself, while the
 * amount paid is worked out from the case on each drawing, so the same invoice can later show a
 * smaller balance. The lines are split by kind into two tables, and a table without rows is left
 * out with its heading.
 */
#include "base/decimal.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/fin_docs.h"

namespace dw {

namespace {

// Takes every line that is not a disbursement, so a line of an unfamiliar kind still appears, as a
// fixed fee. A time line of 1.5 hours shows "1.50" and its rate; the others leave the hours blank
// and say "Fixed".
Html feeTable(const Invoice& inv) {
  Html rows;
  for (auto& l : inv.lines) {
    if (l.kind == "disb") continue;
    bool time = l.kind == "time";
    rows +=
        h("<tr><td class=\"fd-nw\">{}</td><td>{}</td><td class=\"fd-nw\">{}</td><td "
          "class=\"fd-num\">{}</td><td "
          "class=\"fd-num\">{}</td><td class=\"fd-num\">{}</td></tr>",
          fmtDate(l.date), l.desc, l.earner, time ? Amount::of(l.hours).fixed2() : "",
          time ? fmtN(l.rate) : "Fixed", fmtN(l.amount));
  }
  // Returns the empty markup, so an invoice of disbursements alone has no bare heading.
  if (rows.empty()) return rows;
  return h(
      "<h3>Professional fees</h3><table class=\"fd-lines\"><thead><tr><th>Date</th><th>Description"
      "</th><th>Fee earner</th><th class=\"fd-num\">Hours</th><th class=\"fd-num\">Rate</th><th "
      "class=\"fd-num\">Amount (\xE2\x82\xA6)</th></tr></thead><tbody>{}</tbody></table>",
      rows);
}

Html disbTable(const Invoice& inv) {
  Html rows;
  for (auto& l : inv.lines)
    if (l.kind == "disb")
      rows += h("<tr><td class=\"fd-nw\">{}</td><td>{}</td><td class=\"fd-num\">{}</td></tr>",
                fmtDate(l.date), l.desc, fmtN(l.amount));
  if (rows.empty()) return rows;
  return h(
      "<h3>Disbursements</h3><table class=\"fd-lines\"><thead><tr><th>Date</th><th>Description"
      "</th><th class=\"fd-num\">Amount (\xE2\x82\xA6)</th></tr></thead><tbody>{}</tbody></table>",
      rows);
}

}  // namespace

Html invoiceHTML(const FirmSettings& s, const Case& c, const Invoice& inv) {
  Amount settled = invPaid(c, inv);
  Html heading = h(
      "<table class=\"fd-head\"><tr><td><b>Bill to</b><br>{}</td><td class=\"fd-right\"><b>Invoice "
      "no.</b> <span class=\"fd-nw\">{}</span><br><b>Date</b> <span "
      "class=\"fd-nw\">{}</span><br><b>Due</b> "
      "<span class=\"fd-nw\">{}</span><br><b>Our ref</b> <span "
      "class=\"fd-nw\">{}</span></td></tr></table>",
      c.client.empty() ? kDash : std::string_view(c.client), inv.no, fmtDate(inv.date),
      fmtDate(inv.due), c.ref);
  // The paragraph is left open here so that the suit number can be added, and is closed below. The
  // court is shown only together with a suit number.
  Html re = h("<p class=\"fd-re\"><b>Re:</b> {}", c.name);
  if (!c.suit.empty()) re += h(" (Suit No {}{})", c.suit, c.court.empty() ? "" : ", " + c.court);
  re += Html::literal("</p>");

  // The sums are the invoice's stored ones, not added up again from the lines above.
  Html totals = sumRow("Professional fees", fmtN(inv.fees));
  // An invoice without VAT has no VAT row. The rate is the invoice's own, so a later change in the
  // firm settings does not alter the label.
  if (inv.vat != 0)
    totals += sumRow("VAT at " + jsonNumber(inv.vatRate) + "% on professional fees", fmtN(inv.vat));
  totals += sumRow("Disbursements", fmtN(inv.disb));
  totals += sumRow("Total", NGN(inv.total), true);
  // Until something is paid the Total row is the last; the balance row would only repeat it.
  if (settled.positive()) {
    totals += sumRow("Paid to date, including WHT credited", fmtN(settled));
    totals += sumRow("Balance due", NGN(outstanding(inv, settled)), true);
  }
  Html quote = h("<br>Please quote {} as your payment reference. Payment is due by {}.", inv.no,
                 fmtDate(inv.due));
  return h(
      "{}{}{}{}{}{}<table class=\"fd-totals\"><tbody>{}</tbody></table>{}<p class=\"fd-small "
      "keep-with-prev\">"
      "Where withholding tax is deducted from professional fees, please send the WHT credit note "
      "to {}.</p>",
      sampleNote(s), letterhead(s, "INVOICE"), heading, re, feeTable(inv), disbTable(inv), totals,
      paymentBox(s, quote), s.email.empty() ? "our accounts department" : s.email);
}

}  // namespace dw
