/*
 * Slows down repeated wrong sign-ins, with one count per key and a shared one for the empty key. A
 * caller asks begin first and goes ahead only on 0, then reports failed or succeeded.
 */
#include "app/sign_in_throttle.h"

#include <algorithm>

namespace dw {

int64_t SignInThrottle::Count::pause() const {
  if (failures < kFreeTries) return 0;
  // The wait is one second at kFreeTries failures, two at the next, eight at three more, up to
  // kLongestWaitMs. Capping the doublings keeps the shift from overflowing.
  int doublings = std::min(failures - kFreeTries, 16);
  return std::min<int64_t>(int64_t{1000} << doublings, kLongestWaitMs);
}

// Needs mu_ held, also while the reference is in use; a new key starts with an empty count.
SignInThrottle::Count& SignInThrottle::countOf(const std::string& own) {
  return own.empty() ? all_ : own_[own];
}

int64_t SignInThrottle::begin(int64_t now, const std::string& own) {
  std::lock_guard lock(mu_);
  Count& c = countOf(own);
  if (c.failures > 0 && now - c.lastFailure >= kForgetMs) c.failures = 0;
  if (now < c.openAt) return c.openAt - now;
  // Tries made side by side would otherwise all go ahead at once.
  c.openAt = now + c.pause();
  return 0;
}

void SignInThrottle::failed(int64_t now, const std::string& own) {
  std::lock_guard lock(mu_);
  Count& c = countOf(own);
  ++c.failures;
  c.lastFailure = now;
  c.openAt = std::max(c.openAt, now + c.pause());
}

void SignInThrottle::succeeded(const std::string& own) {
  std::lock_guard lock(mu_);
  countOf(own) = {};
}

void SignInThrottle::forget(const std::string& own) {
  std::lock_guard lock(mu_);
  own_.erase(own);
}

std::string SignInThrottle::tooSoon(int64_t waitMs) {
  // Rounds up, so 1001 ms reads as 2 seconds and the advice is never too early.
  int64_t seconds = std::max<int64_t>(1, (waitMs + 999) / 1000);
  return "Too many wrong tries. Try again in " + std::to_string(seconds) +
         (seconds == 1 ? " second." : " seconds.");
}

}  // namespace dw
