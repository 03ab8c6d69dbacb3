#include "app/incoming_body.h"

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
  fs::path dataDir = fs::temp_directory_path() / ("dockwell-body-" + std::to_string(getpid()));
  Route memoryRoute{"POST", "/rpc", Access::open, 1 << 20, {}, "application/json"};
  Route fileRoute{"POST", "/upload", Access::signedIn, 1 << 30, {}, "application/octet-stream",
                  true};

  void SetUp() override { fs::create_directories(dataDir); }
  void TearDown() override { fs::remove_all(dataDir); }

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
  auto body = IncomingBody::open(memoryRoute, dataDir);
  ASSERT_TRUE(body);
  ASSERT_TRUE(body->append(R"({"action":)"));
  ASSERT_TRUE(body->append(R"("start"})"));
  EXPECT_EQ(body->size(), 18u);
  HttpRequest request;
  ASSERT_TRUE(body->finish(request));
  EXPECT_EQ(request.body, R"({"action":"start"})");
  EXPECT_TRUE(request.bodyFile.empty());
  EXPECT_EQ(filesInTmp(), 0u);
}

TEST_F(IncomingBodyTest, AFileBodyIsWrittenAsItArrivesAndRemovedAfter) {
  HttpRequest request;
  {
    auto body = IncomingBody::open(fileRoute, dataDir);
    ASSERT_TRUE(body) << body.message();
    std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(body->append(chunk));
    EXPECT_EQ(body->size(), 16u * chunk.size());
    ASSERT_TRUE(body->finish(request));
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.bodyFile.parent_path(), dataDir / "tmp");
    EXPECT_EQ(contentOf(request.bodyFile), std::string(16 * chunk.size(), 'x'));
    EXPECT_EQ(fs::status(request.bodyFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_FALSE(fs::exists(request.bodyFile));
}

TEST_F(IncomingBodyTest, AFileTheAnswerMovedAwayIsKept) {
  fs::path kept = dataDir / "kept.bin";
  {
    auto body = IncomingBody::open(fileRoute, dataDir);
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->append("%PDF-1.4"));
    HttpRequest request;
    ASSERT_TRUE(body->finish(request));
    fs::rename(request.bodyFile, kept);
  }
  EXPECT_EQ(contentOf(kept), "%PDF-1.4");
  EXPECT_EQ(filesInTmp(), 0u);
}

TEST_F(IncomingBodyTest, ABodyThatNeverFinishedLeavesNothingBehind) {
  {
    auto body = IncomingBody::open(fileRoute, dataDir);
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->append("half of it"));
    EXPECT_EQ(filesInTmp(), 1u);
  }
  EXPECT_EQ(filesInTmp(), 0u);
}

TEST_F(IncomingBodyTest, WhatACrashLeftIsClearedAtStart) {
  fs::create_directories(dataDir / "tmp");
  std::ofstream(dataDir / "tmp" / "0123.part") << "left over";
  std::ofstream(dataDir / "tmp" / "notes.txt") << "not ours";
  IncomingBody::clearTemporaryArea(dataDir);
  EXPECT_FALSE(fs::exists(dataDir / "tmp" / "0123.part"));
  EXPECT_TRUE(fs::exists(dataDir / "tmp" / "notes.txt"));
  IncomingBody::clearTemporaryArea(dataDir / "missing");  // nothing to clear: no failure
}

TEST_F(IncomingBodyTest, AFileThatCannotBeMadeIsAFailureInWords) {
  std::ofstream(dataDir / "tmp") << "a file where the folder should be";
  auto body = IncomingBody::open(fileRoute, dataDir);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.message().rfind("Dockwell could not receive that: ", 0), 0u) << body.message();
}

}  // namespace
}  // namespace dw
