/*
 * Checks that a data folder has one holder at a time. take makes the folder if needed and returns
 * a lock that lasts as long as the returned object; while it is held, others get a message naming
 * the holder and its process. The last test uses a second process to show that the lock ends with
 * its holder.
 */
#include "base/folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace dw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FolderLockTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("dockwell-lock-" + std::to_string(getpid()));
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FolderLockTest, OneHolderAtATimeNamedToTheOthers) {
  {
    auto first = FolderLock::take(dir / "data", "dockwell serve");
    ASSERT_TRUE(first) << first.message();
    EXPECT_EQ(fs::status(dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    // The same process is refused too, so the lock belongs to the object and not to the process.
    auto second = FolderLock::take(dir / "data", "the Dockwell window");
    ASSERT_FALSE(second);
    EXPECT_EQ(second.message(),
              "Another Dockwell has this data folder open (dockwell serve, process " +
                  std::to_string(getpid()) + "). Use that one, or close it first.");
    // Another folder is another lock.
    EXPECT_TRUE(FolderLock::take(dir / "other", "dockwell serve"));
  }
  // Let go, it can be taken again.
  EXPECT_TRUE(FolderLock::take(dir / "data", "the Dockwell window"));
}

TEST_F(FolderLockTest, AFolderThatCannotBeMadeIsNoReasonToRefuse) {
  fs::create_directories(dir);
  // A plain file stands where a parent folder is needed, so the folder cannot be made, and take
  // succeeds all the same.
  std::ofstream(dir / "blocker") << "";
  EXPECT_TRUE(FolderLock::take(dir / "blocker" / "Dockwell", "dockwell serve"));
}

TEST_F(FolderLockTest, AProgramThatEndsWithoutLettingGoFreesIt) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    auto held = FolderLock::take(dir, "a killed program");
    char ok = held ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    pause();  // killed here, lock still held
    _exit(0);
  }
  char ok = 0;
  // Waits for the child's byte; without it the parent might try the folder before the child has
  // it.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  auto refused = FolderLock::take(dir, "dockwell serve");
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.message(), HasSubstr("(a killed program, process " + std::to_string(child)));
  kill(child, SIGKILL);
  // kill only sends the signal. Once waitpid returns, the child has ended and the system has
  // closed its files, so the next take cannot come too early.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(FolderLock::take(dir, "dockwell serve"));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace dw
