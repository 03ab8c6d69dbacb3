// The App fixture: App over an in-memory data folder with a sign-in set,
// the clock pinned, and helpers to call it as a page does and to read back
// what it saved.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/login.h"
#include "base/clock.h"
#include "fake_files.h"
#include "model/practice_json.h"
#include "test_clock.h"

namespace dw {

using Json = nlohmann::json;

class AppTest : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-12-15")};
  FakeFiles files;
  std::vector<std::string> pushed;
  std::unique_ptr<App> app;

  static std::filesystem::path configDir() {
    return std::filesystem::temp_directory_path() / ("dockwell-app-" + std::to_string(getpid()));
  }
  // Each suite sets the sign-in afresh and takes it away after.
  static void SetUpTestSuite() {
    EXPECT_TRUE(Login(configDir()).set("Ada Obi", "Correct Horse 7"));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(configDir()); }

  void SetUp() override {
    app = std::make_unique<App>(
        AppConfig{"", configDir(), std::chrono::milliseconds(0)},
        [this](const std::string& e) { pushed.push_back(e); }, files);
    app->start();
    app->flush();
  }

  Json call(Json request, const std::string& session = "one") {
    return Json::parse(app->handle(session, request.dump()));
  }
  Json signIn(const std::string& session = "one", int width = 1440) {
    return call({{"action", "signin"},
                 {"user", "ada obi"},
                 {"password", "Correct Horse 7"},
                 {"width", width}},
                session);
  }
  PracticeData saved() {
    app->flush();
    auto data = parsePractice(files.get("cases.json"));
    EXPECT_TRUE(data) << data.message();
    return data ? *data : PracticeData{};
  }
  std::string idOfRef(const std::string& ref) {
    for (auto& c : saved().cases)
      if (c.ref == ref) return c.id;
    return "";
  }
};

}  // namespace dw
