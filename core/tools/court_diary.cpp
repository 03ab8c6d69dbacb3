/*
 * Picks the cases whose court date is near or recently passed, and words a date for display. Both
 * functions go by daysTo, so a result holds only for the day it was worked out.
 */
#include "tools/court_diary.h"

#include <algorithm>

#include "base/dates.h"

namespace dw {

std::vector<const Case*> diaryCases(const PracticeData& data) {
  std::vector<std::pair<int, const Case*>> rows;
  for (auto& c : data.cases) {
    auto days = daysTo(c.next);
    if (days && *days >= -30 && *days <= 7) rows.push_back({*days, &c});
  }
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<const Case*> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

std::string diaryWhen(const std::string& date) {
  int days = daysTo(date).value_or(0);
  if (days < 0) return "Date passed";
  if (days == 0) return "Today";
  if (days == 1) return "Tomorrow";
  static const char* kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  auto d = parseIsoDate(date);
  int64_t n = dayNumber(*d);
  // The table starts at Thursday, the weekday of 1 January 1970: 14 Dec 2026 is day 20801, and
  // 20801 % 7 = 4 picks "Mon".
  return std::string(kWeekdays[((n % 7) + 7) % 7]) + " " + std::to_string(d->day) + " " +
         std::string(monthAbbrev(d->month));
}

}  // namespace dw
