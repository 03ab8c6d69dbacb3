#include "app/sign_in_throttle.h"

#include <algorithm>

namespace dw {

int64_t SignInThrottle::pause() const {
  if (failures_ < kFreeTries) return 0;
  int doublings = std::min(failures_ - kFreeTries, 16);
  return std::min<int64_t>(int64_t{1000} << doublings, kLongestWaitMs);
}

int64_t SignInThrottle::begin(int64_t now) {
  std::lock_guard lock(mu_);
  if (failures_ > 0 && now - lastFailure_ >= kForgetMs) failures_ = 0;
  if (now < openAt_) return openAt_ - now;
  // Tries made side by side would otherwise all go ahead at once.
  openAt_ = now + pause();
  return 0;
}

void SignInThrottle::failed(int64_t now) {
  std::lock_guard lock(mu_);
  ++failures_;
  lastFailure_ = now;
  openAt_ = std::max(openAt_, now + pause());
}

void SignInThrottle::succeeded() {
  std::lock_guard lock(mu_);
  failures_ = 0;
  openAt_ = 0;
}

std::string SignInThrottle::tooSoon(int64_t waitMs) {
  int64_t seconds = std::max<int64_t>(1, (waitMs + 999) / 1000);
  return "Too many wrong tries. Try again in " + std::to_string(seconds) +
         (seconds == 1 ? " second." : " seconds.");
}

}  // namespace dw
