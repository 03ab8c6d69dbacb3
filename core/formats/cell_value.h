// CellValue: the raw value of one spreadsheet cell, as the readers give it and
// the register rules read it: nothing (an empty cell), text, a number, a
// truth value, or a date. Dates carry their local calendar date and the time
// of day; times without a date sit on Excel's day zero, 1899-12-31.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/dates.h"

namespace dw {

struct DateTime {
  CivilDate date;
  int seconds = 0;  // into the day, 0..86399
  bool operator==(const DateTime&) const = default;
};

using CellValue = std::variant<std::monostate, std::string, double, bool, DateTime>;
using Row = std::vector<CellValue>;

// The date of an Excel serial day number (fractions are the time of day). In
// the 1900 system serial 1 is 1900-01-01 and 60 is the leap day Excel wrongly
// believes 1900 had (given here as 1900-02-28); in the 1904 system serial 0 is
// 1904-01-01.
DateTime excelDate(double serial, bool date1904);

// Seconds into the day of a "HH:MM" or "HH:MM:SS" text; 0 for anything
// else, such as an hour past 23.
int timeOfDay(std::string_view hms);

// `cellText`: a date cell gives its calendar date "YYYY-MM-DD"; an empty cell
// ""; text its trimmed text; a number as JavaScript writes it ("42", "3.5");
// a truth value "TRUE" or "FALSE".
std::string cellText(const CellValue& cell);

}  // namespace dw
