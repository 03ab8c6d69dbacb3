/*
 * Parses date texts into CivilDate, does its arithmetic on day numbers and writes the result back
 * through iso. dPlus and daysTo count from today(), which reads nowMs, so a pinned clock moves
 * them too.
 */
#include "base/dates.h"

#include <ctime>

#include "base/clock.h"

namespace dw {

// Howard Hinnant's days_from_civil / civil_from_days.
int64_t dayNumber(const CivilDate& d) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the year before.
  int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
  // negative years: -1 falls in era -1, not 0.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t mp = (d.month + 9) % 12;
  // Days since 1 March. For 1 April mp is 1, and (153 + 2) / 5 = 31, the length of March.
  int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 1 March of year 0 to 1 January 1970.
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDayNumber(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 0 to 9 are March to December, 10 and 11 January and February, which is why the year goes up
  // by one for those two.
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d};
}

static int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year, 1900 is not.
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

std::optional<CivilDate> parseIsoDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto digits = [&](size_t from, size_t n) -> int {
    int v = 0;
    for (size_t i = from; i < from + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return -1;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  // The month is checked before daysInMonth uses it as an index. A part with a non-digit came back
  // as -1 and fails here too.
  if (y < 0 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
  return CivilDate{y, m, d};
}

CivilDate localDateOf(int64_t ms) {
  // Rounds down for moments before 1970: -1 ms becomes second -1, still on the earlier day in UTC,
  // where plain division would give 0.
  time_t secs = static_cast<time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  struct tm tm {};
  localtime_r(&secs, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

CivilDate today() {
  return localDateOf(nowMs());
}

std::string iso(const CivilDate& d) {
  char buf[32];
  snprintf(buf, sizeof buf, "%d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string dPlus(int n) {
  return iso(civilFromDayNumber(dayNumber(today()) + n));
}

std::string addDays(std::string_view date, int n) {
  auto d = parseIsoDate(date);
  // "2026-02-28" and 1 give "2026-03-01".
  return d ? iso(civilFromDayNumber(dayNumber(*d) + n)) : "";
}

std::optional<int> daysTo(std::string_view date) {
  auto d = parseIsoDate(date);
  if (!d) return std::nullopt;
  return static_cast<int>(dayNumber(*d) - dayNumber(today()));
}

std::string_view monthAbbrev(int month) {
  static const char* kNames[] = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

std::string_view monthName(int month) {
  static const char* kNames[] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

std::string longDate(const CivilDate& d) {
  return std::to_string(d.day) + " " + std::string(monthName(d.month)) + " " +
         std::to_string(d.year);
}

std::string fmtDate(std::string_view date) {
  if (date.empty()) return "Not set";
  auto d = parseIsoDate(date);
  // "2026-02-30" has the right shape but names no day, so it is shown as it stands.
  if (!d) return std::string(date);
  return std::to_string(d->day) + " " + std::string(monthAbbrev(d->month)) + " " +
         std::to_string(d->year);
}

}  // namespace dw
