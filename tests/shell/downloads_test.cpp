/*
 * Checks the store of waiting downloads. add() returns a token, find() looks at the entry and
 * leaves it there, and finish() hands it over and drops it; both need the session that added it. A
 * download backed by a file also owns that file, which goes when the download is finished or when
 * Downloads is destroyed.
 */
#include "shell/downloads.h"

#include <gtest/gtest.h>

#include "fake_files.h"

namespace dw {
namespace {

class DownloadsTest : public ::testing::Test {
 protected:
  FakeFiles files;
};

TEST_F(DownloadsTest, ADownloadIsGivenOnlyToItsOwnSession) {
  Downloads downloads(files);
  std::string token = downloads.add("s1", {"court-diary.ics", std::string("BEGIN:VCALENDAR"), ""});
  EXPECT_FALSE(downloads.find("s2", token));
  // A refused finish must not drop the entry: the owner still finds it below.
  EXPECT_FALSE(downloads.finish("s2", token));
  EXPECT_FALSE(downloads.find("s1", "not-a-token"));
  auto found = downloads.find("s1", token);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "court-diary.ics");
  EXPECT_EQ(std::get<std::string>(found->content), "BEGIN:VCALENDAR");
  // Found, it is still kept until finished; finished, it is gone.
  EXPECT_TRUE(downloads.finish("s1", token));
  EXPECT_FALSE(downloads.find("s1", token));
  EXPECT_FALSE(downloads.finish("s1", token));
}

TEST_F(DownloadsTest, TokensDifferForTheSameContent) {
  Downloads downloads(files);
  Download d{"a.doc", std::string("x"), ""};
  EXPECT_NE(downloads.add("s1", d), downloads.add("s1", d));
}

TEST_F(DownloadsTest, AFileIsRemovedWhenFinishedOrNeverFetched) {
  files.files = {{"tmp/finished.part", "backup"}, {"tmp/left.part", "backup"}};
  DataFile finished{"tmp/finished.part"}, left{"tmp/left.part"};
  {
    // Lives in an inner scope so that its destructor runs before the last check, which looks for
    // the file never fetched.
    Downloads downloads(files);
    std::string token = downloads.add("s1", {"dockwell-backup.dwbackup", finished, "backupSaved"});
    downloads.add("s1", {"dockwell-backup.dwbackup", left, ""});
    auto d = downloads.finish("s1", token);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->then, "backupSaved");
    EXPECT_FALSE(files.has(finished.path));
    EXPECT_TRUE(files.has(left.path));
  }
  EXPECT_FALSE(files.has(left.path));
}

}  // namespace
}  // namespace dw
