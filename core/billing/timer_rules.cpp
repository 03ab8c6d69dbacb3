/*
 * Finds the running timer for a case and turns elapsed milliseconds into text or billable tenths
 * of an hour. The three conversions round differently: clockText drops part seconds, fmtDur rounds
 * to the nearest minute and timerTenths rounds up. Each treats a negative duration as zero before
 * rounding.
 */
#include "billing/timer_rules.h"

#include <algorithm>
#include <cstdio>

#include "base/plain_text.h"

namespace dw {

const RunningTimer* timerFor(const PracticeData& data, std::string_view caseId) {
  return data.timer && data.timer->caseId == caseId ? &*data.timer : nullptr;
}

std::string clockText(int64_t ms) {
  int64_t s = std::max<int64_t>(0, ms) / 1000;
  char buf[48];
  snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
           static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}

std::string fmtDur(int64_t ms) {
  // Adding half a minute before dividing rounds halves up: 90,000 ms gives 2 minutes. Below 30,000
  // ms the division gives 0, which is raised to 1.
  int64_t m = std::max<int64_t>(1, (std::max<int64_t>(0, ms) + 30000) / 60000);
  int64_t h = m / 60;
  if (h) return std::to_string(h) + " hr " + std::to_string(m % 60) + " min";
  return std::to_string(m) + " min";
}

int64_t timerTenths(int64_t ms) {
  constexpr int64_t kTenth = 360000;  // a tenth of an hour
  // Adding one less than a tenth makes the division round up: 360,000 ms is 1 tenth and 360,001 ms
  // is 2.
  return std::max<int64_t>(1, ms <= 0 ? 0 : (ms + kTenth - 1) / kTenth);
}

std::string tenthsText(int64_t tenths) {
  std::string whole = std::to_string(tenths / 10);
  return tenths % 10 ? whole + "." + std::to_string(tenths % 10) : whole;
}

std::string shortName(std::string_view name) {
  // The first "v" or "V", with an optional ".", and white space both sides.
  size_t run = std::string_view::npos;  // where the white space before `i` starts
  for (size_t i = 0; i < name.size();) {
    if (size_t w = spaceAt(name, i)) {
      if (run == std::string_view::npos) run = i;
      i += w;
      continue;
    }
    // White space must come just before the letter, so the "v" inside a word or at the start of
    // the name does not match.
    if ((name[i] == 'v' || name[i] == 'V') && run != std::string_view::npos) {
      size_t after = i + 1;
      if (after < name.size() && name[after] == '.') ++after;
      // The cut is where the white space began, so "Ade  v. Obi" gives "Ade" with no trailing
      // spaces.
      if (after < name.size() && spaceAt(name, after)) return std::string(name.substr(0, run));
    }
    run = std::string_view::npos;
    ++i;
  }
  return std::string(name);
}

}  // namespace dw
