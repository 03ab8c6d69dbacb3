/*
 * Checks how a request's body is received, both in memory and as a file under tmp in the data
 * folder. The route decides which when the body is opened; chunks are then appended, and finish()
 * gives the request either the text or the file's path. The file belongs to the IncomingBody and
 * goes when that is destroyed, so several tests use an inner block and look at the folder after
 * its closing brace. The tests work on a real folder, except the full disk, which FakeFiles plays.
 */
#include "app/incoming_body.h"

#include "fake_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dw {
namespace {

namespace fs = std::filesystem;

class IncomingBodyTest : public ::testing::Test {
 protected:
  // The process id keeps test runs that happen side by side out of each other's folder.
  fs::path dataDir = fs::temp_directory_path() / ("dockwell-body-" + std::to_string(getpid()));
  Route memoryRoute{"POST", "/rpc", Access::open, 1 << 20, {}, "application/json"};
  // The final true is what sends the body to a file; memoryRoute leaves it out and gets its body
  // as text.
  Route fileRoute{"POST", "/upload", Access::signedIn, 1 << 30, {}, "application/octet-stream",
                  true};

  // Declared after dataDir, which it is built from. It is constructed before SetUp() makes the
  // folder.
  DataFolder folder{dataDir};

  void SetUp() override { fs::create_directories(dataDir); }
  void TearDown() override { fs::remove_all(dataDir); }

  // Counts the entries directly in tmp, folders included. A missing tmp gives 0 through the error
  // code instead of an exception, so a test can ask even if no file was ever received.
  size_t filesInTmp() {
    std::error_code ec;
    auto it = fs::directory_iterator(dataDir / "tmp", ec);
    return ec ? 0 : static_cast<size_t>(std::distance(it, fs::directory_iterator()));
  }
  static std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
};

TEST_F(IncomingBodyTest, ABodyForMemoryIsHandedOverWhole) {
  auto body = IncomingBody::open(memoryRoute, folder);
  ASSERT_TRUE(body);
  ASSERT_TRUE(body->append(R"({"action":)"));
  ASSERT_TRUE(body->append(R"("start"})"));
  // The two pieces are 10 and 8 characters long.
  EXPECT_EQ(body->size(), 18u);
  HttpRequest request;
  body->finish(request);
  EXPECT_EQ(request.body, R"({"action":"start"})");
  EXPECT_TRUE(request.bodyFile.empty());
  EXPECT_EQ(filesInTmp(), 0u);
}

TEST_F(IncomingBodyTest, AFileBodyIsWrittenAsItArrivesAndRemovedAfter) {
  // Declared outside the block so that the path is still known once the body is gone.
  HttpRequest request;
  {
    auto body = IncomingBody::open(fileRoute, folder);
    ASSERT_TRUE(body) << body.message();
    std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(body->append(chunk));
    EXPECT_EQ(body->size(), 16u * chunk.size());
    body->finish(request);
    EXPECT_TRUE(request.body.empty());
    // The path handed over is relative to the data folder, so the checks below join it to dataDir.
    EXPECT_EQ(fs::path(request.bodyFile).parent_path(), "tmp");
    EXPECT_EQ(contentOf(dataDir / request.bodyFile), std::string(16 * chunk.size(), 'x'));
    // Readable and writable by the owner alone, since the body may be a client's document.
    EXPECT_EQ(fs::status(dataDir / request.bodyFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_FALSE(fs::exists(dataDir / request.bodyFile));
}

TEST_F(IncomingBodyTest, AFileTheAnswerMovedAwayIsKept) {
  fs::path kept = dataDir / "kept.bin";
  {
    auto body = IncomingBody::open(fileRoute, folder);
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->append("%PDF-1.4"));
    HttpRequest request;
    body->finish(request);
    // Stands for a handler that takes the file over. The body then finds nothing at its old path
    // when it is destroyed, and that must do no harm.
    fs::rename(dataDir / request.bodyFile, kept);
  }
  EXPECT_EQ(contentOf(kept), "%PDF-1.4");
  EXPECT_EQ(filesInTmp(), 0u);
}

TEST_F(IncomingBodyTest, ABodyThatNeverFinishedLeavesNothingBehind) {
  {
    auto body = IncomingBody::open(fileRoute, folder);
    ASSERT_TRUE(body);
    // finish() is never called, as when a connection breaks; destroying the body has to be enough.
    ASSERT_TRUE(body->append("half of it"));
    EXPECT_EQ(filesInTmp(), 1u);
  }
  EXPECT_EQ(filesInTmp(), 0u);
}

TEST_F(IncomingBodyTest, WhatACrashLeftIsClearedAtStart) {
  // A body that was arriving, and a restore's documents written aside,
  // decrypted: all of it goes, the area itself stays.
  fs::create_directories(dataDir / "tmp" / "restore-0123" / "inner");
  std::ofstream(dataDir / "tmp" / "0123.part") << "left over";
  std::ofstream(dataDir / "tmp" / "restore-0123" / "1111.bin") << "a client's document";
  std::ofstream(dataDir / "tmp" / "restore-0123" / "inner" / "x.saving") << "half";
  std::ofstream(dataDir / "cases.json") << "{}";
  IncomingBody::clearTemporaryArea(folder);
  EXPECT_EQ(filesInTmp(), 0u);
  EXPECT_TRUE(fs::is_directory(dataDir / "tmp"));
  EXPECT_TRUE(fs::exists(dataDir / "cases.json"));
  DataFolder missing(dataDir / "missing");
  IncomingBody::clearTemporaryArea(missing);  // nothing to clear: no failure
}

TEST_F(IncomingBodyTest, AFileThatCannotBeMadeIsAFailureInWords) {
  // A plain file named tmp keeps the folder from being made, so open() itself fails.
  std::ofstream(dataDir / "tmp") << "a file where the folder should be";
  auto body = IncomingBody::open(fileRoute, folder);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.message().rfind("Dockwell could not receive that: ", 0), 0u) << body.message();
}

TEST_F(IncomingBodyTest, AFullDiskIsAFailureInWordsAndLeavesNothing) {
  FakeFiles files;
  // Only appending fails, so open() succeeds and the error comes from append().
  files.fail("append:tmp/");
  {
    auto body = IncomingBody::open(fileRoute, files);
    ASSERT_TRUE(body) << body.message();
    Status s = body->append(std::string(4096, 'x'));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message().rfind("Dockwell could not receive that: ", 0), 0u) << s.message();
    EXPECT_NE(s.message().find("No space left on device"), std::string::npos) << s.message();
  }
  EXPECT_TRUE(files.under("tmp").empty());
}

}  // namespace
}  // namespace dw
