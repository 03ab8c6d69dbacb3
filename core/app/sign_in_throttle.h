// SignInThrottle: slows repeated wrong sign-ins down, so that guessing the
// password takes years rather than hours. The first kFreeTries wrong tries
// cost nothing; from then on each try closes sign-in for a while, twice as
// long after each further wrong one, up to a minute. It counts for the whole
// installation, not per page, since a page can always start a new session.
// A right sign-in, or kForgetMs without a wrong one, starts the count afresh.
//
// A closed sign-in is answered at once, without checking the password, so
// waiting tries hold no thread. Safe to call from any thread. Moments are
// milliseconds (nowMs()).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace dw {

class SignInThrottle {
 public:
  static constexpr int kFreeTries = 3;
  static constexpr int64_t kLongestWaitMs = 60 * 1000;
  static constexpr int64_t kForgetMs = 15 * 60 * 1000;

  // 0 when a try may go ahead now (which, once tries are being slowed,
  // closes sign-in until the next is due); else how long until one may.
  int64_t begin(int64_t now);
  void failed(int64_t now);
  void succeeded();

  // The sign-in form's error line for a try made `waitMs` too early.
  static std::string tooSoon(int64_t waitMs);

 private:
  int64_t pause() const;  // the wait after the current count of wrong tries

  std::mutex mu_;
  int failures_ = 0;
  int64_t lastFailure_ = 0;
  int64_t openAt_ = 0;
};

}  // namespace dw
