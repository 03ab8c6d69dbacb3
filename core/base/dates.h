// Calendar dates as the saved records hold them: text "YYYY-MM-DD" in the
// local calendar, "" for none. Day arithmetic runs on civil day numbers, so
// month and year ends roll over and daylight saving never shifts a count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CivilDate&) const = default;
};

// Days since 1970-01-01 and back.
int64_t dayNumber(const CivilDate& d);
CivilDate civilFromDayNumber(int64_t n);

// A "YYYY-MM-DD" text that names a real calendar day, else nullopt.
std::optional<CivilDate> parseIsoDate(std::string_view text);

// The local calendar date of a moment (milliseconds since the epoch).
CivilDate localDateOf(int64_t ms);
CivilDate today();

// `iso`: a date as YYYY-MM-DD (the year as is, month and day two digits).
std::string iso(const CivilDate& d);

// `dPlus`: the date n days after today, written by `iso`.
std::string dPlus(int n);

// The date n days after `date` (a valid YYYY-MM-DD), written by `iso`; "" when
// `date` is not a date.
std::string addDays(std::string_view date, int n);

// `daysTo`: whole calendar days from today to `date`: 0 today, 1 tomorrow,
// negative for past dates; nullopt for "" or a text that is not a date.
std::optional<int> daysTo(std::string_view date);

// `fmtDate`: "2 Mar 2026" (en-GB short form, "Sept" for September); "Not set"
// for ""; any text that is not a date comes back unchanged.
std::string fmtDate(std::string_view date);

// The en-GB abbreviated month name (1..12).
std::string_view monthAbbrev(int month);
// The full English month name (1..12).
std::string_view monthName(int month);

// `longDate`: "15 March 2026", as printed documents date themselves.
std::string longDate(const CivilDate& d);

}  // namespace dw
