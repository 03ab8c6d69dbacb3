#include "base/clock.h"

#include <atomic>
#include <chrono>

namespace dw {

namespace {
constexpr int64_t kUnpinned = INT64_MIN;
std::atomic<int64_t> pinned{kUnpinned};
}  // namespace

int64_t nowMs() {
  int64_t p = pinned.load(std::memory_order_relaxed);
  if (p != kUnpinned) return p;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void pinClockForTests(std::optional<int64_t> ms) {
  pinned = ms ? *ms : kUnpinned;
}

}  // namespace dw
