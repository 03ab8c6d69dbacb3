// SignInThrottle: slows repeated wrong sign-ins down, so that guessing the
// password takes years rather than hours. The first kFreeTries wrong tries
// cost nothing; from then on each try closes sign-in for a while, twice as
// long after each further wrong one, up to a minute. It counts for the whole
// installation, not per page, since a page can always start a new session;
// but a session that has signed in before (it knew the password) counts
// only its own wrong tries, so someone guessing elsewhere cannot lock its
// user out. A right sign-in, or kForgetMs without a wrong one, starts the
// count it was made under afresh.
//
// A closed sign-in is answered at once, without checking the password, so
// waiting tries hold no thread. Safe to call from any thread. Moments are
// milliseconds (nowMs()).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace dw {

class SignInThrottle {
 public:
  static constexpr int kFreeTries = 3;
  static constexpr int64_t kLongestWaitMs = 60 * 1000;
  static constexpr int64_t kForgetMs = 15 * 60 * 1000;

  // A try's count: the installation's (""), or a session's own.
  // 0 when a try may go ahead now (which, once tries are being slowed,
  // closes sign-in until the next is due); else how long until one may.
  int64_t begin(int64_t now, const std::string& own = "");
  void failed(int64_t now, const std::string& own = "");
  void succeeded(const std::string& own = "");
  // The session has gone: its own count with it.
  void forget(const std::string& own);

  // The sign-in form's error line for a try made `waitMs` too early.
  static std::string tooSoon(int64_t waitMs);

 private:
  struct Count {
    int failures = 0;
    int64_t lastFailure = 0;
    int64_t openAt = 0;
    int64_t pause() const;  // the wait after the current count of wrong tries
  };
  Count& countOf(const std::string& own);

  std::mutex mu_;
  Count all_;
  std::map<std::string, Count> own_;
};

}  // namespace dw
