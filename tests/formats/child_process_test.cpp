/*
 * Runs callbacks through runInChild and checks that their string comes back whole, or nullopt when
 * the child aborts, exits by itself or outlasts the time limit.
 */
#include "formats/child_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace dw {
namespace {

TEST(RunInChild, ReturnsWhatTheChildProduced) {
  std::string big(1 << 20, 'x');  // more than a pipe holds at once
  EXPECT_EQ(runInChild([&] { return big; }, 10000), big);
  // An empty string is still a result and must stay distinct from nullopt.
  EXPECT_EQ(runInChild([] { return std::string(); }, 10000), "");
}

TEST(RunInChild, SurvivesAChildThatCrashesOrHangs) {
  EXPECT_EQ(runInChild([]() -> std::string { abort(); }, 10000), std::nullopt);
  EXPECT_EQ(runInChild([]() -> std::string { _exit(3); }, 10000), std::nullopt);
  EXPECT_EQ(runInChild(
                [] {
                  sleep(30);
                  return std::string("late");
                },
                200),
            std::nullopt);
}

}  // namespace
}  // namespace dw
