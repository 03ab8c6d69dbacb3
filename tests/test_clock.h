// Helpers for pinning the clock in tests.
#pragma once

#include <ctime>
#include <string>

#include "base/dates.h"

namespace dw {

// Noon, local time, on a YYYY-MM-DD date, as milliseconds since the epoch.
inline int64_t localNoon(const std::string& date) {
  auto d = parseIsoDate(date);
  struct tm tm {};
  tm.tm_year = d->year - 1900;
  tm.tm_mon = d->month - 1;
  tm.tm_mday = d->day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&tm)) * 1000;
}

}  // namespace dw
