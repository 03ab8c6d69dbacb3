/*
 * Turns raw spreadsheet values into dates, times of day and plain text. The three functions share
 * no state, and unusable time text gives 0 rather than an error.
 */
#include "formats/cell_value.h"

#include <cmath>
#include <cstdio>

#include "base/decimal.h"
#include "base/plain_text.h"

namespace dw {

DateTime excelDate(double serial, bool date1904) {
  // Rounding down keeps the time of day from being negative, also for a serial below zero.
  double days = std::floor(serial);
  // Rounded to the second so 0.99999999 of a day is midnight the next day.
  auto seconds = static_cast<int64_t>(std::llround((serial - days) * 86400.0));
  auto whole = static_cast<int64_t>(days) + seconds / 86400;
  seconds %= 86400;
  int64_t epoch = date1904 ? dayNumber({1904, 1, 1}) : dayNumber({1899, 12, 31});
  // Serial 61 becomes day 60 after 1899-12-31, which is 1900-03-01; serial 60 becomes 1900-02-28.
  if (!date1904 && whole >= 60) --whole;  // the phantom 29 February 1900
  return {civilFromDayNumber(epoch + whole), static_cast<int>(seconds)};
}

int timeOfDay(std::string_view hms) {
  int h = 0, m = 0, s = 0;
  // Two fields are enough, so "09:30" leaves the seconds at 0 and gives 34200.
  if (sscanf(std::string(hms).c_str(), "%2d:%2d:%2d", &h, &m, &s) < 2) return 0;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return 0;
  return h * 3600 + m * 60 + s;
}

std::string cellText(const CellValue& cell) {
  struct Text {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return std::string(trim(s)); }
    std::string operator()(double x) const {
      std::string out;
      appendJsonNumber(out, x);
      return out;
    }
    std::string operator()(bool b) const { return b ? "TRUE" : "FALSE"; }
    std::string operator()(const DateTime& d) const { return iso(d.date); }
  };
  // The variant's type picks the overload, so a new alternative in CellValue needs one here too.
  return std::visit(Text{}, cell);
}

}  // namespace dw
