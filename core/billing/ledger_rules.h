// The ledger rules every billing view, form and printed document applies:
// what an entry is worth, how invoices and receipts are built and numbered,
// what has been settled, an invoice's status and a case's money figures.
// These change PracticeData in memory only; callers save and redraw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace dw {

// The badge before an entry's description.
std::string_view kindBadge(std::string_view kind);  // "TIME", "FEE", "DISB"

// `bill`: the case's accounts, attaching empty ones when missing.
CaseBilling& bill(Case& c);

// `entryVal`: hours × rate for time, the amount otherwise (not rounded).
double entryVal(const LedgerEntry& e);

// `makeInvoice`: bills the given unbilled entries (date order, ledger order
// within a date), numbers the invoice from the settings' sequence and the
// invoice date's year, and appends it to the case.
const Invoice& makeInvoice(PracticeData& data, Case& c, const std::vector<std::string>& entryIds,
                           const std::string& date, const std::string& due, bool vatOn);

// `addPayment`: numbers the receipt, gives the payment an id and appends it.
const Payment& addPayment(PracticeData& data, Case& c, Payment p);

// `invPaid`: amount + withholding tax of the payments made against it.
double invPaid(const Case& c, const Invoice& inv);

// The amount still owed on an invoice, never below 0.
double invOutstanding(const Case& c, const Invoice& inv);

struct InvoiceStatus {
  std::string_view text;  // "Issued", "Part paid", "Overdue", "Overdue, part paid", "Paid"
  std::string_view tone;  // "neutral", "warn", "bad", "ok"
};
InvoiceStatus invStatus(const Case& c, const Invoice& inv);

struct CaseMoney {
  double unbilled = 0;
  double invoiced = 0;
  double received = 0;
  double balance = 0;
  double overdue = 0;
};
CaseMoney caseMoney(const Case& c);

// The case's money in a few words, for the case list in Billing: "Owes
// ₦1.38m", "In credit ₦50k", "Unbilled ₦406k", "Paid up", "No billing yet".
std::string moneyFigure(const Case& c);

// "INV/2026/0001": prefix, the date's year, the sequence padded to 4 digits.
std::string documentNumber(std::string_view prefix, std::string_view date, int64_t seq);

}  // namespace dw
