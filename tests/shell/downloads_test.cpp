#include "shell/downloads.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace dw {
namespace {

namespace fs = std::filesystem;

class DownloadsTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("dockwell-downloads-" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  fs::path fileWith(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
};

TEST_F(DownloadsTest, ADownloadIsGivenOnlyToItsOwnSession) {
  Downloads downloads;
  std::string token = downloads.add("s1", {"court-diary.ics", std::string("BEGIN:VCALENDAR"), ""});
  EXPECT_FALSE(downloads.find("s2", token));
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
  Downloads downloads;
  Download d{"a.doc", std::string("x"), ""};
  EXPECT_NE(downloads.add("s1", d), downloads.add("s1", d));
}

TEST_F(DownloadsTest, AFileIsRemovedWhenFinishedOrNeverFetched) {
  fs::path finished = fileWith("finished.part", "backup");
  fs::path left = fileWith("left.part", "backup");
  {
    Downloads downloads;
    std::string token = downloads.add("s1", {"dockwell-backup.dwbackup", finished, "backupSaved"});
    downloads.add("s1", {"dockwell-backup.dwbackup", left, ""});
    auto d = downloads.finish("s1", token);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->then, "backupSaved");
    EXPECT_FALSE(fs::exists(finished));
    EXPECT_TRUE(fs::exists(left));
  }
  EXPECT_FALSE(fs::exists(left));
}

}  // namespace
}  // namespace dw
