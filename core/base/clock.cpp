/*
 * Reads the system clock unless a moment is pinned, and writes moments through strftime.
 */
#include "base/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace dw {

namespace {
// Stands for "no pin", so one atomic carries both the flag and the value.
constexpr int64_t kUnpinned = INT64_MIN;
std::atomic<int64_t> pinned{kUnpinned};
}  // namespace

int64_t nowMs() {
  int64_t p = pinned.load(std::memory_order_relaxed);
  if (p != kUnpinned) return p;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string formatMoment(int64_t ms, const char* format, Zone zone) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm t{};
  if (zone == Zone::utc)
    gmtime_r(&seconds, &t);
  else
    localtime_r(&seconds, &t);
  char text[64];
  // Returns 0 when the text and its terminator exceed the buffer, which gives an empty string.
  size_t n = std::strftime(text, sizeof text, format, &t);
  return std::string(text, n);
}

void pinClockForTests(std::optional<int64_t> ms) {
  pinned = ms ? *ms : kUnpinned;
}

}  // namespace dw
