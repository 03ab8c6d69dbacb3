// The ledger rules every billing view, form and printed document applies:
// what an entry is worth, how invoices and receipts are built and numbered,
// what has been settled, an invoice's status and a case's money figures.
// These change PracticeData in memory only; callers save and redraw. Sums,
// VAT and roundings are exact (Amount); the records keep the doubles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "billing/amount.h"
#include "model/records.h"

namespace dw {

// The badge before an entry's description.
std::string_view kindBadge(std::string_view kind);  // "TIME", "FEE", "DISB"

// `bill`: the case's accounts, attaching empty ones when missing.
CaseBilling& bill(Case& c);

// `entryVal`: hours × rate for time, the amount otherwise, rounded to the
// kobo (halves up) so that every sum of entries, and every invoice total,
// equals the sum of the rows printed for them.
Amount entryVal(const LedgerEntry& e);

// The case's unbilled entries by date, oldest first; same-date entries in
// ledger order.
std::vector<const LedgerEntry*> unbilled(const Case& c);

// VAT on professional fees at a percentage rate, rounded to the kobo.
Amount vatOf(Amount fees, double vatRate);

// The invoice a payment pays, or nullptr for a deposit on account (also when
// its invoice cannot be found, which counts as a deposit everywhere).
const Invoice* invoiceOf(const Case& c, const Payment& p);

// What a payment settles: the amount received and the withholding tax.
Amount settledBy(const Payment& p);

// `makeInvoice`: bills the given unbilled entries (date order, ledger order
// within a date), numbers the invoice from the settings' sequence and the
// invoice date's year, and appends it to the case.
const Invoice& makeInvoice(PracticeData& data, Case& c, const std::vector<std::string>& entryIds,
                           const std::string& date, const std::string& due, bool vatOn);

// `addPayment`: numbers the receipt, gives the payment an id and appends it.
const Payment& addPayment(PracticeData& data, Case& c, Payment p);

// `invPaid`: amount + withholding tax of the payments made against it.
Amount invPaid(const Case& c, const Invoice& inv);

// The amount still owed on an invoice: its total less what was settled,
// never below 0.
Amount invOutstanding(const Case& c, const Invoice& inv);
Amount outstanding(const Invoice& inv, Amount settled);

struct InvoiceStatus {
  std::string_view text;  // "Issued", "Part paid", "Overdue", "Overdue, part paid", "Paid"
  std::string_view tone;  // "neutral", "warn", "bad", "ok"
  bool overdue() const { return text.starts_with("Overdue"); }
  bool paid() const { return text == "Paid"; }
};
// Views that draw many invoices pass today's date once rather than read the
// clock for each.
InvoiceStatus invStatus(const Case& c, const Invoice& inv, const CivilDate& on = today());
InvoiceStatus invStatus(const Invoice& inv, Amount settled, const CivilDate& on);

struct CaseMoney {
  Amount unbilled;
  Amount invoiced;
  Amount received;
  Amount balance;
  Amount overdue;
};
CaseMoney caseMoney(const Case& c, const CivilDate& on = today());

// The case's money in a few words, for the case list in Billing: "Owes
// ₦1.38m", "In credit ₦50k", "Unbilled ₦406k", "Paid up", "No billing yet".
std::string moneyFigure(const Case& c);

// "INV/2026/0001": prefix, the date's year, the sequence padded to 4 digits.
std::string documentNumber(std::string_view prefix, std::string_view date, int64_t seq);

}  // namespace dw
