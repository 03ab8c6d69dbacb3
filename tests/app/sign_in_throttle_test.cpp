/*
 * Checks how wrong passwords slow down the next try. begin answers 0 when a try may go ahead, or
 * else the milliseconds still to wait; failed then records a wrong try and succeeded clears the
 * record. Time is passed in, so the waits cost the tests nothing.
 */
#include "app/sign_in_throttle.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

constexpr int64_t kStart = 1'000'000;

// Each wrong try made as soon as it is allowed: the wait before it.
TEST(SignInThrottleTest, WrongTriesAfterTheFreeOnesWaitLongerEachTimeUpToAMinute) {
  SignInThrottle throttle;
  // Three tries are free, then the wait doubles from one second; 32000 doubled would be 64000,
  // which the cap brings down to 60000.
  const int64_t expected[] = {0, 0, 0, 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
  int64_t now = kStart;
  for (int64_t wait : expected) {
    EXPECT_EQ(throttle.begin(now), wait) << "at " << now - kStart;
    now += wait;
    // A begin that answered with a wait has used up nothing, so asking again once the wait is over
    // gets 0.
    ASSERT_EQ(throttle.begin(now), 0);
    throttle.failed(now);
  }
}

TEST(SignInThrottleTest, TriesSideBySideGoAheadOneAtATime) {
  SignInThrottle throttle;
  for (int i = 0; i < SignInThrottle::kFreeTries; ++i) {
    ASSERT_EQ(throttle.begin(kStart), 0);
    throttle.failed(kStart);
  }
  // The third failure set a wait of 1000, which is now over. Being let through starts another 1000
  // at once, before failed is called.
  ASSERT_EQ(throttle.begin(kStart + 1000), 0);
  // A second try before the first has been checked waits its turn.
  EXPECT_EQ(throttle.begin(kStart + 1000), 1000);
}

TEST(SignInThrottleTest, ARightSignInOrAQuietQuarterHourStartsAfresh) {
  for (bool rightSignIn : {true, false}) {
    SignInThrottle throttle;
    int64_t now = kStart;
    // Six failures bring the next wait to 8000, so free tries afterwards can only come from a
    // fresh start.
    for (int i = 0; i < 6; ++i) {
      now += throttle.begin(now);
      ASSERT_EQ(throttle.begin(now), 0);
      throttle.failed(now);
    }
    if (rightSignIn) {
      now += throttle.begin(now);
      ASSERT_EQ(throttle.begin(now), 0);
      throttle.succeeded();
    } else {
      now += SignInThrottle::kForgetMs;
    }
    for (int i = 0; i < SignInThrottle::kFreeTries; ++i) {
      EXPECT_EQ(throttle.begin(now), 0) << rightSignIn;
      throttle.failed(now);
    }
  }
}

TEST(SignInThrottleTest, TheErrorLineSaysHowLongToWait) {
  EXPECT_EQ(SignInThrottle::tooSoon(1), "Too many wrong tries. Try again in 1 second.");
  // Part seconds round up, so that nobody is told to come back too early: 1000 ms is 1 second,
  // 1001 ms is 2.
  EXPECT_EQ(SignInThrottle::tooSoon(1000), "Too many wrong tries. Try again in 1 second.");
  EXPECT_EQ(SignInThrottle::tooSoon(1001), "Too many wrong tries. Try again in 2 seconds.");
  EXPECT_EQ(SignInThrottle::tooSoon(60000), "Too many wrong tries. Try again in 60 seconds.");
}

}  // namespace
}  // namespace dw
