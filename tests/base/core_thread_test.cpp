/*
 * Checks a thread that runs tasks one at a time in the order posted. post returns without an
 * answer, while call waits for its task and hands back the result, so a call also shows that
 * everything posted earlier has run. State touched only inside tasks therefore needs no lock.
 */
#include "base/core_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dw {
namespace {

using namespace std::chrono_literals;

TEST(CoreThread, RunsPostedTasksInOrderOnItsOwnThread) {
  CoreThread core;
  std::vector<int> seen;
  for (int i = 0; i < 100; ++i) core.post([&seen, i] { seen.push_back(i); });
  bool onCore = core.call([&] { return core.isCurrent(); });
  EXPECT_TRUE(onCore);
  EXPECT_FALSE(core.isCurrent());
  std::vector<int> want(100);
  for (int i = 0; i < 100; ++i) want[i] = i;
  // The vector is read on the core thread too, after the hundred tasks that fill it.
  EXPECT_EQ(core.call([&] { return seen; }), want);
}

TEST(CoreThread, ATaskThatThrowsIsReportedAndTheThreadGoesOn) {
  // Declared before core, so it is destroyed after it and the fault handler never refers to a dead
  // vector.
  std::vector<std::string> faults;  // only touched on the core thread
  CoreThread core([&](const std::string& what) { faults.push_back(what); });
  core.post([] { throw std::runtime_error("disk on fire"); });
  // An int carries no message, unlike a std::exception, so a fixed text is reported in its place.
  core.post([] { throw 7; });
  int after = core.call([] { return 42; });
  EXPECT_EQ(after, 42);
  EXPECT_EQ(core.call([&] { return faults; }),
            (std::vector<std::string>{"disk on fire", "an unexpected fault"}));
}

TEST(CoreThread, TimersRunWhenDueAndCanBeCancelled) {
  CoreThread core;
  std::atomic<int> ran{0};
  uint64_t cancelled = core.postAfter(20ms, [&] { ran += 100; });
  core.postAfter(10ms, [&] { ran += 1; });
  core.cancel(cancelled);
  std::this_thread::sleep_for(60ms);
  // The sleep outlasts both timers. Had the cancelled one run, this would be 101.
  EXPECT_EQ(core.call([&] { return ran.load(); }), 1);
}

TEST(CoreThread, CallsFromManyThreadsEachGetTheirAnswer) {
  CoreThread core;
  int counter = 0;  // only touched on the core thread
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        // Nothing is lost between reading and adding, because the increments of all eight threads
        // run one after another on the core thread.
        int before = core.call([&] { return counter++; });
        if (before < 0) ++wrong;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(core.call([&] { return counter; }), 8 * 200);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace dw
