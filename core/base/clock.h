// The current moment and today's date in the local calendar. Tests pin the
// clock to a fixed moment so that date rules ("due yesterday", "in 3 days")
// can be checked on any day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dw {

// Milliseconds since the epoch (a "moment" in saved records).
int64_t nowMs();

// A moment written by `format` (strftime's conversions, digits only: no
// names of the process locale), in local time or in UTC.
enum class Zone { local, utc };
std::string formatMoment(int64_t ms, const char* format, Zone zone);

// Pins the clock to `ms` (or releases it with nullopt). For tests only.
void pinClockForTests(std::optional<int64_t> ms);

// Restores the real clock when it goes out of scope.
class PinnedClock {
 public:
  explicit PinnedClock(int64_t ms) { pinClockForTests(ms); }
  ~PinnedClock() { pinClockForTests(std::nullopt); }
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;
};

}  // namespace dw
