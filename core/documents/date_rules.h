// Dates as court documents write them, read into "YYYY-MM-DD" ("" for none).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/cell_value.h"

namespace dw {

// `MONTHS`: a month is known by the first three letters of its name.
inline constexpr std::array<std::string_view, 12> MONTHS = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

// `parseDate`: "2nd day of March, 2026", "02/03/2026", "2.3.2026" (day first),
// "March 2, 2026", "2 Mar 2026" and "2026-03-02T10:00" all give "2026-03-02".
// The first "<day> <word> <year>" found decides: when its word is no month
// the result is "" ("5 Foo 2026 and March 6 2026"), and so it is when the
// date it writes is not in the calendar ("31/02/2027"): no such date is ever
// offered. Two-digit years are not recognised.
std::string parseDate(std::string_view text);
inline std::string parseDate(const std::string& text) {
  return parseDate(std::string_view(text));
}
inline std::string parseDate(const char* text) {
  return parseDate(std::string_view(text));
}
// A date cell gives its calendar date; an empty cell ""; numbers, truth
// values and text are read as their text.
std::string parseDate(const CellValue& value);

// `docDate`: the date a document bears. "DATED [AT <place>] [THIS] 2nd day of
// March, 2026" anywhere wins; failing that, the first "2 March 2026" with a
// full month name in the first 1500 characters; else "".
std::string docDate(std::string_view text);

}  // namespace dw
