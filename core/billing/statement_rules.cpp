/*
 * Builds a client's statement by gathering the rows of every case with that exact client text,
 * sorting them together and walking them with a running balance. Invoices are debits and payments
 * are credits, so a positive balance is money the client owes. The opening balance is summed
 * before the walk because the running balance starts from it.
 */
#include "billing/statement_rules.h"

#include <algorithm>
#include <set>

#include "base/plain_text.h"
#include "billing/ledger_rules.h"

namespace dw {

std::vector<std::string> clientList(const PracticeData& data) {
  std::set<std::string> clients;
  for (auto& c : data.cases)
    if (!c.client.empty()) clients.insert(c.client);
  return {clients.begin(), clients.end()};
}

namespace {

// A case's transactions: its invoices in creation order, then its payments
// in recorded order, each withholding tax as a row of its own.
void gather(const Case& c, std::vector<StatementRow>& out) {
  if (!c.billing) return;
  for (auto& inv : c.billing->invoices)
    out.push_back({inv.date, inv.no, c.name, "Invoice", Amount::of(inv.total), {}, {}});
  for (auto& p : c.billing->payments) {
    std::string details = "Payment by " + lowerAscii(p.method);
    const Invoice* paid = invoiceOf(c, p);
    details += paid ? ", against " + paid->no : std::string(", on account");
    out.push_back({p.date, p.receiptNo, c.name, details, {}, Amount::of(p.amount), {}});
    Amount wht = Amount::of(p.wht);
    // Withholding tax is a credit of its own: 95,000 received with 5,000 withheld gives two
    // credits that together clear an invoice of 100,000.
    if (!wht.zero())
      out.push_back({p.date, p.receiptNo, c.name, "Withholding tax deducted", {}, wht, {}});
  }
}

}  // namespace

Statement statement(const PracticeData& data, std::string_view client, std::string_view from,
                    std::string_view to) {
  Statement s;
  std::vector<StatementRow> all;
  for (auto& c : data.cases)
    if (c.client == client) {
      s.matters.push_back(&c);
      gather(c, all);
    }
  // Oldest first; on one day the larger debit first, so invoices precede
  // payments.
  std::stable_sort(all.begin(), all.end(), [](const StatementRow& a, const StatementRow& b) {
    if (a.date != b.date) return a.date < b.date;
    // Credit rows have no debit and compare equal here, so the stable sort keeps them as gathered,
    // with a payment directly before its own withholding tax.
    return a.debit > b.debit;
  });
  for (auto& row : all)
    if (!from.empty() && row.date < from) s.opening += row.debit - row.credit;
  Amount running = s.opening;
  for (auto& row : all) {
    // Rows before the period are already in the opening balance, and counting them again would
    // double them.
    if ((!from.empty() && row.date < from) || (!to.empty() && row.date > to)) continue;
    running += row.debit - row.credit;
    s.debits += row.debit;
    s.credits += row.credit;
    row.balance = running;
    s.rows.push_back(std::move(row));
  }
  // With no rows in the period this equals the opening balance; otherwise it is opening plus
  // debits less credits.
  s.closing = running;
  return s;
}

}  // namespace dw
