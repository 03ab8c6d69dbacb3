#include "billing/ledger_rules.h"

#include <algorithm>
#include <cmath>

#include "base/dates.h"
#include "base/decimal.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "billing/money.h"

namespace dw {

namespace {
double orZero(double v) {
  return std::isfinite(v) ? v : 0;
}
}  // namespace

std::string_view kindBadge(std::string_view kind) {
  if (kind == "time") return "TIME";
  if (kind == "fee") return "FEE";
  if (kind == "disb") return "DISB";
  return "";
}

CaseBilling& bill(Case& c) {
  if (!c.billing) c.billing = CaseBilling{};
  return *c.billing;
}

double entryVal(const LedgerEntry& e) {
  return e.kind == "time" ? orZero(e.hours) * orZero(e.rate) : orZero(e.amount);
}

std::string documentNumber(std::string_view prefix, std::string_view date, int64_t seq) {
  std::string n = std::to_string(seq);
  if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
  return std::string(prefix) + "/" + std::string(date.substr(0, 4)) + "/" + n;
}

const Invoice& makeInvoice(PracticeData& data, Case& c, const std::vector<std::string>& entryIds,
                           const std::string& date, const std::string& due, bool vatOn) {
  FirmSettings& s = settings(data);
  CaseBilling& b = bill(c);
  std::vector<LedgerEntry*> billed;
  for (auto& e : b.entries)
    if (std::find(entryIds.begin(), entryIds.end(), e.id) != entryIds.end()) billed.push_back(&e);
  std::stable_sort(billed.begin(), billed.end(),
                   [](const LedgerEntry* a, const LedgerEntry* b) { return a->date < b->date; });

  Invoice inv;
  inv.id = uid();
  for (auto* e : billed) {
    double value = entryVal(*e);
    (e->kind == "disb" ? inv.disb : inv.fees) += value;
    inv.lines.push_back({e->date, e->kind, e->desc, e->earner, e->hours, e->rate, value, {}});
  }
  inv.vatRate = vatOn ? s.vatRate : 0;
  inv.vat = vatOn ? roundHalfUp(inv.fees * s.vatRate) / 100 : 0;  // kobo, half up
  s.invSeq += 1;
  inv.no = documentNumber(s.invPrefix, date, s.invSeq);
  inv.date = date;
  inv.due = due;
  inv.total = roundKobo(inv.fees + inv.disb + inv.vat);
  for (auto* e : billed) e->invoiceId = inv.id;
  b.invoices.push_back(std::move(inv));
  return b.invoices.back();
}

const Payment& addPayment(PracticeData& data, Case& c, Payment p) {
  FirmSettings& s = settings(data);
  s.rctSeq += 1;
  p.receiptNo = documentNumber(s.rctPrefix, p.date, s.rctSeq);
  p.id = uid();
  CaseBilling& b = bill(c);
  b.payments.push_back(std::move(p));
  return b.payments.back();
}

double invPaid(const Case& c, const Invoice& inv) {
  if (!c.billing) return 0;
  double sum = 0;
  for (auto& p : c.billing->payments)
    if (p.invoiceId && *p.invoiceId == inv.id) sum += orZero(p.amount) + orZero(p.wht);
  return sum;
}

double invOutstanding(const Case& c, const Invoice& inv) {
  return std::max(0.0, orZero(inv.total) - invPaid(c, inv));
}

InvoiceStatus invStatus(const Case& c, const Invoice& inv) {
  double settled = invPaid(c, inv);
  if (settled >= orZero(inv.total) - 0.5) return {"Paid", "ok"};
  auto days = daysTo(inv.due);
  bool anything = settled > 0;
  if (days && *days < 0)
    return anything ? InvoiceStatus{"Overdue, part paid", "bad"} : InvoiceStatus{"Overdue", "bad"};
  return anything ? InvoiceStatus{"Part paid", "warn"} : InvoiceStatus{"Issued", "neutral"};
}

CaseMoney caseMoney(const Case& c) {
  CaseMoney m;
  if (!c.billing) return m;
  for (auto& e : c.billing->entries)
    if (!e.invoiceId) m.unbilled += entryVal(e);
  for (auto& inv : c.billing->invoices) {
    m.invoiced += orZero(inv.total);
    if (invStatus(c, inv).text.starts_with("Overdue"))
      m.overdue += orZero(inv.total) - invPaid(c, inv);
  }
  for (auto& p : c.billing->payments) m.received += orZero(p.amount) + orZero(p.wht);
  m.balance = m.invoiced - m.received;
  return m;
}

std::string moneyFigure(const Case& c) {
  CaseMoney m = caseMoney(c);
  if (m.balance > 0) return "Owes " + NGNk(m.balance);
  if (m.balance < 0) return "In credit " + NGNk(-m.balance);
  if (m.unbilled > 0) return "Unbilled " + NGNk(m.unbilled);
  if (c.billing && !c.billing->invoices.empty()) return "Paid up";
  return "No billing yet";
}

}  // namespace dw
