/*
 * Lays out a client's statement of account as HTML, for a period that may be open at either end.
 * `statementHTML` gets the rows, totals and balances from `statement` and does no sums of its own
 * beyond turning the sign of a credit balance. The heading, summary and transactions table are
 * built separately and joined between the letterhead and the payment box.
 */
#include "base/text.h"
#include "billing/money.h"
#include "billing/statement_rules.h"
#include "modules/billing/fin_docs.h"

namespace dw {

namespace {

// An open end is put into words: only `to` gives "Start to" that date, and only `from` gives that
// date "to" today. `today` comes in already formatted, unlike the other two.
std::string periodText(std::string_view from, std::string_view to, const std::string& today) {
  if (from.empty() && to.empty()) return "All transactions to " + today;
  return (from.empty() ? std::string("Start") : fmtDate(from)) + " to " +
         (to.empty() ? today : fmtDate(to));
}

// Leaves the unused debit or credit side of a row blank. The balance column calls `fmtN` directly,
// so a balance of zero still prints.
std::string unlessZero(const Amount& a) {
  return a.zero() ? "" : fmtN(a);
}

Html transactions(const Statement& st, bool withOpening) {
  Html rows;
  // The opening balance is the figure the first row's running balance builds on, so it fills the
  // balance column alone.
  if (withOpening)
    rows +=
        h("<tr><td></td><td></td><td>Opening balance</td><td class=\"fd-num\"></td><td "
          "class=\"fd-num\"></td><td class=\"fd-num\">{}</td></tr>",
          fmtN(st.opening));
  for (auto& r : st.rows)
    rows +=
        h("<tr><td class=\"fd-nw\">{}</td><td class=\"fd-nw\">{}</td><td>{}<div "
          "class=\"fd-matter\">{}</div></td><td "
          "class=\"fd-num\">{}</td><td class=\"fd-num\">{}</td><td class=\"fd-num\">{}</td></tr>",
          fmtDate(r.date), r.reference, r.details, r.matter, unlessZero(r.debit),
          unlessZero(r.credit), fmtN(r.balance));
  // The note spans all six columns, so a change in their number must be made here too. It can
  // follow an opening balance row.
  if (st.rows.empty())
    rows += Html::literal("<tr><td colspan=\"6\">No transactions in this period.</td></tr>");
  return h(
      "<table class=\"fd-lines\"><thead><tr><th>Date</th><th>Reference</th><th>Details</th><th "
      "class=\"fd-num\">Debit (\xE2\x82\xA6)</th><th class=\"fd-num\">Credit (\xE2\x82\xA6)</th>"
      "<th class=\"fd-num\">Balance (\xE2\x82\xA6)</th></tr></thead><tbody>{}</tbody></table>",
      rows);
}

}  // namespace

Html statementHTML(const PracticeData& data, const FirmSettings& s, std::string_view client,
                   std::string_view from, std::string_view to, const CivilDate& on) {
  Statement st = statement(data, client, from, to);
  std::string today = fmtDate(iso(on));
  Html heading = h(
      "<table class=\"fd-head\"><tr><td><b>Client</b><br>{}<br>{}</td><td class=\"fd-right\">"
      "<b>Statement date</b> <span class=\"fd-nw\">{}</span><br><b>Period</b> {}</td></tr></table>",
      client, plural(static_cast<int64_t>(st.matters.size()), "matter", "matters"), today,
      periodText(from, to, today));
  // The sign of the closing balance moves into the label: a closing of -5,000 reads "In credit"
  // with 5,000, and zero reads "Balance due".
  Html summary = sumRow("Opening balance", fmtN(st.opening)) +
                 sumRow("Invoiced in period", fmtN(st.debits)) +
                 sumRow("Received in period, including WHT", fmtN(st.credits)) +
                 sumRow(st.closing.negative() ? "In credit" : "Balance due",
                        NGN(st.closing.negative() ? -st.closing : st.closing), true);
  // Without a start date the table has no opening row, though the summary above it still shows the
  // opening figure.
  return h("{}{}{}<table class=\"fd-totals fd-full\"><tbody>{}</tbody></table>{}{}", sampleNote(s),
           letterhead(s, "STATEMENT"), heading, summary, transactions(st, !from.empty()),
           paymentBox(s));
}

}  // namespace dw
