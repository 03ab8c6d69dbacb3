/*
 * Turns a case's entries and payments into numbered invoices and receipts, and works out what is
 * owed. Invoicing stamps each entry with the invoice's id, which is what takes it out of the
 * unbilled work, and payments point to invoices by the same id. Paid sums, statuses and balances
 * are not stored but recomputed from these links on each call. Sums run in Amount and become
 * doubles only when written to a record.
 */
#include "billing/ledger_rules.h"

#include <algorithm>

#include "base/dates.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "billing/money.h"

namespace dw {

std::string_view kindBadge(std::string_view kind) {
  if (kind == "time") return "TIME";
  if (kind == "fee") return "FEE";
  if (kind == "disb") return "DISB";
  return "";
}

// Attaches an empty billing record when there is none, so it is for callers about to write; the
// reading functions take a const case and treat absence as nothing billed.
CaseBilling& bill(Case& c) {
  if (!c.billing) c.billing = CaseBilling{};
  return *c.billing;
}

Amount entryVal(const LedgerEntry& e) {
  Amount value = e.kind == "time" ? Amount::product(e.hours, e.rate) : Amount::of(e.amount);
  // Rounding each entry to the kobo before summing makes an invoice's lines add up to its totals:
  // 0.33 hours at 40,000.10 is 13,200.033, counted as 13,200.03.
  return value.roundedHalfUp(2);
}

std::vector<const LedgerEntry*> unbilled(const Case& c) {
  std::vector<const LedgerEntry*> out;
  if (c.billing)
    for (auto& e : c.billing->entries)
      if (!e.invoiceId) out.push_back(&e);
  // Dates saved as YYYY-MM-DD sort correctly as text, and the stable sort keeps entries of one day
  // in their recorded order.
  std::stable_sort(out.begin(), out.end(),
                   [](const LedgerEntry* a, const LedgerEntry* b) { return a->date < b->date; });
  return out;
}

// The percent and the hundred kobo in a naira cancel out: 1,000.50 at 7.5 gives 7,503.75, rounded
// to 7,504 kobo, and × 0.01 makes 75.04 naira.
Amount vatOf(Amount fees, double vatRate) {
  // fees × rate is the VAT in kobo, rounded to a whole kobo, halves up.
  return fees.times(vatRate).roundedHalfUp(0).times(0.01);
}

std::string documentNumber(std::string_view prefix, std::string_view date, int64_t seq) {
  std::string n = std::to_string(seq);
  // Pads to at least four digits and never cuts: 7 becomes "0007", 12345 stays whole.
  if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
  return std::string(prefix) + "/" + std::string(date.substr(0, 4)) + "/" + n;
}

const Invoice& makeInvoice(PracticeData& data, Case& c, const std::vector<std::string>& entryIds,
                           const std::string& date, const std::string& due, bool vatOn) {
  FirmSettings& s = settings(data);
  CaseBilling& b = bill(c);
  std::vector<LedgerEntry*> billed;
  // Going through the entries rather than the ids means a repeated id bills its entry once and an
  // unknown id is ignored.
  for (auto& e : b.entries)
    if (std::find(entryIds.begin(), entryIds.end(), e.id) != entryIds.end()) billed.push_back(&e);
  std::stable_sort(billed.begin(), billed.end(),
                   [](const LedgerEntry* a, const LedgerEntry* b) { return a->date < b->date; });

  Invoice inv;
  inv.id = uid();
  Amount fees, disb;
  for (auto* e : billed) {
    // Only "disb" entries stay out of the fees, and so out of the VAT below.
    Amount value = entryVal(*e);
    (e->kind == "disb" ? disb : fees) += value;
    inv.lines.push_back(
        {e->date, e->kind, e->desc, e->earner, e->hours, e->rate, value.toDouble(), {}});
  }
  Amount vat = vatOn ? vatOf(fees, s.vatRate) : Amount();
  inv.fees = fees.toDouble();
  inv.disb = disb.toDouble();
  inv.vat = vat.toDouble();
  // The rate is copied so that a later change of settings leaves this invoice as issued.
  inv.vatRate = vatOn ? s.vatRate : 0;
  // The sequence holds the last number used, so it advances first: from 0, the first invoice is
  // 0001.
  s.invSeq += 1;
  inv.no = documentNumber(s.invPrefix, date, s.invSeq);
  inv.date = date;
  inv.due = due;
  inv.total = (fees + disb + vat).roundedHalfUp(2).toDouble();
  // This must come before the move below, after which `inv.id` can no longer be relied on.
  for (auto* e : billed) e->invoiceId = inv.id;
  b.invoices.push_back(std::move(inv));
  return b.invoices.back();
}

const Payment& addPayment(PracticeData& data, Case& c, Payment p) {
  FirmSettings& s = settings(data);
  s.rctSeq += 1;
  // The receipt's number and id are set here, replacing whatever the caller put in them.
  p.receiptNo = documentNumber(s.rctPrefix, p.date, s.rctSeq);
  p.id = uid();
  CaseBilling& b = bill(c);
  b.payments.push_back(std::move(p));
  return b.payments.back();
}

const Invoice* invoiceOf(const Case& c, const Payment& p) {
  if (!p.invoiceId || !c.billing) return nullptr;
  for (auto& inv : c.billing->invoices)
    if (inv.id == *p.invoiceId) return &inv;
  return nullptr;
}

Amount settledBy(const Payment& p) {
  return Amount::of(p.amount) + Amount::of(p.wht);
}

// A payment that names no invoice is left out here, though `caseMoney` still counts it as
// received.
Amount invPaid(const Case& c, const Invoice& inv) {
  Amount sum;
  if (!c.billing) return sum;
  for (auto& p : c.billing->payments)
    if (p.invoiceId && *p.invoiceId == inv.id) sum += settledBy(p);
  return sum;
}

Amount outstanding(const Invoice& inv, Amount settled) {
  // An overpaid invoice shows nothing outstanding rather than a negative sum.
  return std::max(Amount(), Amount::of(inv.total) - settled);
}

Amount invOutstanding(const Case& c, const Invoice& inv) {
  return outstanding(inv, invPaid(c, inv));
}

InvoiceStatus invStatus(const Invoice& inv, Amount settled, const CivilDate& on) {
  // A shortfall of up to half a naira counts as paid.
  if (settled >= Amount::of(inv.total) - Amount::ofKobo(50)) return {"Paid", "ok"};
  auto due = parseIsoDate(inv.due);
  bool anything = settled.positive();
  // The comparison is strict, so an invoice is not overdue on its due day, and one whose due date
  // cannot be read is not overdue at all.
  if (due && dayNumber(*due) < dayNumber(on))
    return anything ? InvoiceStatus{"Overdue, part paid", "bad"} : InvoiceStatus{"Overdue", "bad"};
  return anything ? InvoiceStatus{"Part paid", "warn"} : InvoiceStatus{"Issued", "neutral"};
}

InvoiceStatus invStatus(const Case& c, const Invoice& inv, const CivilDate& on) {
  return invStatus(inv, invPaid(c, inv), on);
}

CaseMoney caseMoney(const Case& c, const CivilDate& on) {
  CaseMoney m;
  if (!c.billing) return m;
  for (auto& e : c.billing->entries)
    if (!e.invoiceId) m.unbilled += entryVal(e);
  for (auto& inv : c.billing->invoices) {
    Amount settled = invPaid(c, inv);
    m.invoiced += Amount::of(inv.total);
    if (invStatus(inv, settled, on).overdue()) m.overdue += Amount::of(inv.total) - settled;
  }
  for (auto& p : c.billing->payments) m.received += settledBy(p);
  // Not held at zero: overpayments and payments without an invoice make it negative, which
  // `moneyFigure` shows as credit.
  m.balance = m.invoiced - m.received;
  return m;
}

std::string moneyFigure(const Case& c) {
  CaseMoney m = caseMoney(c);
  // The order sets what is shown: a debt or credit hides unbilled work, which appears only at a
  // zero balance.
  if (m.balance.positive()) return "Owes " + NGNk(m.balance);
  if (m.balance.negative()) return "In credit " + NGNk(-m.balance);
  if (m.unbilled.positive()) return "Unbilled " + NGNk(m.unbilled);
  if (c.billing && !c.billing->invoices.empty()) return "Paid up";
  return "No billing yet";
}

}  // namespace dw
