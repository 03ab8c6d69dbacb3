// The case timer: one stopwatch across the practice, saved as the case and
// its start so it runs on while the program is closed. Elapsed time is now −
// start; a start in the future (the clock was set back) counts as none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.h"

namespace dw {

// `timerFor`: the running timer when it times this case, else nullptr.
const RunningTimer* timerFor(const PracticeData& data, std::string_view caseId);

// `clock`: "HH:MM:SS" of whole seconds, hours at least two digits
// ("27:00:00"); a negative duration shows "00:00:00".
std::string clockText(int64_t ms);

// `fmtDur`: whole minutes, halves up, at least 1: "1 hr 30 min", "20 min".
std::string fmtDur(int64_t ms);

// The hours a stopped timer logs, in tenths: rounded up to the next tenth
// of an hour, at least one tenth (so a start in the future logs 0.1).
int64_t timerTenths(int64_t ms);

// Tenths of an hour as the shortest decimal: 1 → "0.1", 15 → "1.5", 20 → "2".
std::string tenthsText(int64_t tenths);

// The chip's name for a case: the name up to a " v " / " v. " separator
// (any letter case), else the whole name.
std::string shortName(std::string_view caseName);

}  // namespace dw
