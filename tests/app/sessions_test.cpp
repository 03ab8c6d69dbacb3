/*
 * Checks how long a session lives and which one gives way when the table is full. Each moment is
 * passed in as a millisecond count, so half a day can go by without waiting. open makes an id,
 * find looks a session up without renewing it, and use renews it or starts it anew. A session
 * opened for the run outlives the idle limit, and the callback given to the constructor hears of
 * each id that is dropped.
 */
#include "app/sessions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dw {
namespace {

// An arbitrary start in milliseconds; what the tests depend on is the distance from it.
constexpr int64_t kOpened = 1'000'000;

TEST(SessionsTest, IdsAreMadeHereAndUnknownIdsFindNothing) {
  Sessions sessions;
  std::string a = sessions.open(SessionLife::untilIdle, kOpened);
  std::string b = sessions.open(SessionLife::untilIdle, kOpened);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_NE(sessions.find(a, kOpened), nullptr);
  EXPECT_EQ(sessions.find("0123456789abcdef0123456789abcdef", kOpened), nullptr);
  EXPECT_EQ(sessions.find("", kOpened), nullptr);
}

TEST(SessionsTest, ABrowsersSessionIsForgottenAfterTwelveIdleHours) {
  Sessions sessions;
  std::string browser = sessions.open(SessionLife::untilIdle, kOpened);
  std::string window = sessions.open(SessionLife::run, kOpened);
  // find gives a pointer to the stored session itself, so this sign-in is seen by later lookups.
  sessions.find(browser, kOpened)->signedIn = true;

  // Finding does not count as a use; using does.
  int64_t almost = kOpened + Sessions::kIdleMs - 1;
  ASSERT_NE(sessions.find(browser, almost), nullptr);
  sessions.use(browser, almost);
  // The limit counts from the use at almost. Had this find counted as a use too, the session would
  // still be there one millisecond later, where the next line expects it gone.
  EXPECT_NE(sessions.find(browser, almost + Sessions::kIdleMs - 1), nullptr);
  EXPECT_EQ(sessions.find(browser, almost + Sessions::kIdleMs), nullptr);
  // Once forgotten, the same id is a new session, signed out.
  EXPECT_FALSE(sessions.use(browser, almost + Sessions::kIdleMs).signedIn);

  EXPECT_NE(sessions.find(window, kOpened + 10 * Sessions::kIdleMs), nullptr);
}

TEST(SessionsTest, AtTheLimitTheLongestUnusedSignedOutSessionGoesFirst) {
  Sessions sessions;
  std::string window = sessions.open(SessionLife::run, kOpened);
  std::string signedIn = sessions.open(SessionLife::untilIdle, kOpened + 1);
  sessions.find(signedIn, kOpened + 1)->signedIn = true;
  std::vector<std::string> others;
  // Two sessions exist already, so i starts at 2 and others[0] is opened at kOpened + 12,
  // others[1] at kOpened + 13, and so on until the table is full.
  for (size_t i = sessions.size(); i < Sessions::kMax; ++i)
    others.push_back(sessions.open(SessionLife::untilIdle, kOpened + 10 + static_cast<int64_t>(i)));
  ASSERT_EQ(sessions.size(), Sessions::kMax);
  sessions.use(others.front(), kOpened + 1000);  // now the most recently used

  std::string newest = sessions.open(SessionLife::untilIdle, kOpened + 2000);
  EXPECT_EQ(sessions.size(), Sessions::kMax);
  EXPECT_NE(sessions.find(newest, kOpened + 2000), nullptr);
  EXPECT_NE(sessions.find(window, kOpened + 2000), nullptr);
  EXPECT_NE(sessions.find(signedIn, kOpened + 2000), nullptr);  // older, but signed in
  EXPECT_NE(sessions.find(others.front(), kOpened + 2000), nullptr);
  // With others[0] used again, others[1] has been unused longest among those that are signed out,
  // so it made room.
  EXPECT_EQ(sessions.find(others[1], kOpened + 2000), nullptr);
}

TEST(SessionsTest, WhoKeepsSomethingForASessionHearsItForgotten) {
  std::vector<std::string> told;
  Sessions sessions([&](const std::string& id) { told.push_back(id); });
  std::string idle = sessions.open(SessionLife::untilIdle, kOpened);
  std::string window = sessions.open(SessionLife::run, kOpened);
  // The lookup that finds the session too old also drops it, and the callback has run by the time
  // find returns.
  EXPECT_EQ(sessions.find(idle, kOpened + Sessions::kIdleMs), nullptr);
  EXPECT_EQ(told, std::vector<std::string>{idle});

  told.clear();
  int64_t later = kOpened + Sessions::kIdleMs;
  // The idle session is gone and window remains. The oldest is alone at this moment, and the rest
  // come a millisecond later, so there is no tie over which goes.
  std::string oldest = sessions.open(SessionLife::untilIdle, later);
  while (sessions.size() < Sessions::kMax) sessions.open(SessionLife::untilIdle, later + 1);
  sessions.open(SessionLife::untilIdle, later + 2);
  EXPECT_EQ(told, std::vector<std::string>{oldest});
  EXPECT_NE(sessions.find(window, later + 2), nullptr);
}

TEST(SessionsTest, AFloodOfSessionsKeepsTheLimit) {
  Sessions sessions;
  std::set<std::string> ids;
  for (int i = 0; i < 100'000; ++i) ids.insert(sessions.open(SessionLife::untilIdle, kOpened + i));
  EXPECT_EQ(ids.size(), 100'000u);
  EXPECT_EQ(sessions.size(), Sessions::kMax);
}

TEST(SessionsTest, WhenEverySessionHasSignedInTheLongestUnusedGoes) {
  Sessions sessions;
  std::vector<std::string> ids;
  for (size_t i = 0; i < Sessions::kMax; ++i) {
    ids.push_back(sessions.open(SessionLife::untilIdle, kOpened + static_cast<int64_t>(i)));
    // Looked up at kOpened, not at the moment of opening; since a find renews nothing, the
    // sessions keep their different ages.
    sessions.find(ids.back(), kOpened)->signedIn = true;
  }
  sessions.open(SessionLife::untilIdle, kOpened + 5000);
  // No signed-out session was there to give way, so age alone decides: ids[0] goes and ids[1], one
  // millisecond younger, stays.
  EXPECT_EQ(sessions.find(ids[0], kOpened + 5000), nullptr);
  EXPECT_NE(sessions.find(ids[1], kOpened + 5000), nullptr);
}

}  // namespace
}  // namespace dw
