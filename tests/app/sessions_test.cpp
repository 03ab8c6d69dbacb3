#include "app/sessions.h"

#include <gtest/gtest.h>

#include <set>

namespace dw {
namespace {

constexpr int64_t kStart = 1'000'000;

TEST(SessionsTest, IdsAreMadeHereAndUnknownIdsFindNothing) {
  Sessions sessions;
  std::string a = sessions.open(SessionLife::untilIdle, kStart);
  std::string b = sessions.open(SessionLife::untilIdle, kStart);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_NE(sessions.find(a, kStart), nullptr);
  EXPECT_EQ(sessions.find("0123456789abcdef0123456789abcdef", kStart), nullptr);
  EXPECT_EQ(sessions.find("", kStart), nullptr);
}

TEST(SessionsTest, ABrowsersSessionIsForgottenAfterTwelveIdleHours) {
  Sessions sessions;
  std::string browser = sessions.open(SessionLife::untilIdle, kStart);
  std::string window = sessions.open(SessionLife::run, kStart);
  sessions.find(browser, kStart)->signedIn = true;

  // Finding does not count as a use; using does.
  int64_t almost = kStart + Sessions::kIdleMs - 1;
  ASSERT_NE(sessions.find(browser, almost), nullptr);
  sessions.use(browser, almost);
  EXPECT_NE(sessions.find(browser, almost + Sessions::kIdleMs - 1), nullptr);
  EXPECT_EQ(sessions.find(browser, almost + Sessions::kIdleMs), nullptr);
  // Once forgotten, the same id is a new session, signed out.
  EXPECT_FALSE(sessions.use(browser, almost + Sessions::kIdleMs).signedIn);

  EXPECT_NE(sessions.find(window, kStart + 10 * Sessions::kIdleMs), nullptr);
}

TEST(SessionsTest, AtTheLimitTheLongestUnusedSignedOutSessionGoesFirst) {
  Sessions sessions;
  std::string window = sessions.open(SessionLife::run, kStart);
  std::string signedIn = sessions.open(SessionLife::untilIdle, kStart + 1);
  sessions.find(signedIn, kStart + 1)->signedIn = true;
  std::vector<std::string> others;
  for (size_t i = sessions.size(); i < Sessions::kMax; ++i)
    others.push_back(sessions.open(SessionLife::untilIdle, kStart + 10 + static_cast<int64_t>(i)));
  ASSERT_EQ(sessions.size(), Sessions::kMax);
  sessions.use(others.front(), kStart + 1000);  // now the most recently used

  std::string newest = sessions.open(SessionLife::untilIdle, kStart + 2000);
  EXPECT_EQ(sessions.size(), Sessions::kMax);
  EXPECT_NE(sessions.find(newest, kStart + 2000), nullptr);
  EXPECT_NE(sessions.find(window, kStart + 2000), nullptr);
  EXPECT_NE(sessions.find(signedIn, kStart + 2000), nullptr);  // older, but signed in
  EXPECT_NE(sessions.find(others.front(), kStart + 2000), nullptr);
  EXPECT_EQ(sessions.find(others[1], kStart + 2000), nullptr);
}

TEST(SessionsTest, AFloodOfSessionsKeepsTheLimit) {
  Sessions sessions;
  std::set<std::string> ids;
  for (int i = 0; i < 100'000; ++i) ids.insert(sessions.open(SessionLife::untilIdle, kStart + i));
  EXPECT_EQ(ids.size(), 100'000u);
  EXPECT_EQ(sessions.size(), Sessions::kMax);
}

TEST(SessionsTest, WhenEverySessionHasSignedInTheLongestUnusedGoes) {
  Sessions sessions;
  std::vector<std::string> ids;
  for (size_t i = 0; i < Sessions::kMax; ++i) {
    ids.push_back(sessions.open(SessionLife::untilIdle, kStart + static_cast<int64_t>(i)));
    sessions.find(ids.back(), kStart)->signedIn = true;
  }
  sessions.open(SessionLife::untilIdle, kStart + 5000);
  EXPECT_EQ(sessions.find(ids[0], kStart + 5000), nullptr);
  EXPECT_NE(sessions.find(ids[1], kStart + 5000), nullptr);
}

}  // namespace
}  // namespace dw
