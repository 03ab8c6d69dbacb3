// The entry form: log time, add a fixed fee or a disbursement to a case's
// ledger. Also opened by the case timer, with the hours it ran.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/html.h"
#include "base/status.h"
#include "model/records.h"
#include "shell/request.h"

namespace dw {

// What a stopped timer hands the form: the hours in tenths, and how long
// it ran for the hint.
struct TimerResult {
  int64_t tenths = 0;
  int64_t elapsedMs = 0;
};

// True for "time", "fee" and "disb".
bool isEntryKind(std::string_view kind);

// `entryForm`: the dialog for `kind`, dated `today`.
Html entryForm(const FirmSettings& s, const Case& c, std::string_view kind,
               const std::string& today, const std::optional<TimerResult>& timer);

// The rate of the fee earner the request chooses, written plainly
// (150000); "" when it chooses none.
std::string earnerRate(const FirmSettings& s, const Request& req);

// The time form's rate field holding `rate`.
Html rateField(const std::string& rate);

// The time form's value line: "Value: ₦112,500.00" for hours × rate as
// typed, "" while that is not above zero.
std::string valueLine(std::string_view hours, std::string_view rate);

// `readEntry`: the entry the form describes (no id yet), or the message of
// the first check it fails.
Result<LedgerEntry> readEntry(const FirmSettings& s, const Request& req);

}  // namespace dw
