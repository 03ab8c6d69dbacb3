// A client's statement of account: every invoice and payment of the
// client's matters in date order, with the opening balance before the
// period, a running balance through it, and the closing balance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "billing/amount.h"
#include "model/records.h"

namespace dw {

// The distinct non-empty client texts of all cases, matched exactly, in
// plain character-code order (capitals before small letters).
std::vector<std::string> clientList(const PracticeData& data);

struct StatementRow {
  std::string date;
  std::string reference;  // invoice or receipt number
  std::string matter;     // the case name
  std::string details;    // "Invoice", "Payment by cheque, against INV/…", …
  Amount debit;
  Amount credit;
  Amount balance;  // the running balance after this row
};

struct Statement {
  std::vector<const Case*> matters;  // the client's cases, in list order
  Amount opening;                    // before the from date; 0 without one
  std::vector<StatementRow> rows;    // the period's transactions
  Amount debits;
  Amount credits;
  Amount closing;
};

// The statement of the cases whose client is exactly `client`, for the
// period from `from` to `to` (YYYY-MM-DD, either may be ""). Transactions
// after `to` count nowhere; dates compare as text.
Statement statement(const PracticeData& data, std::string_view client, std::string_view from,
                    std::string_view to);

}  // namespace dw
