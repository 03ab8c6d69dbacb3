// App as the hosts use it, over an in-memory data folder: JSON requests
// in, JSON replies out.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/login.h"
#include "base/clock.h"
#include "fake_files.h"
#include "model/practice_json.h"
#include "test_clock.h"

namespace dw {

using Json = nlohmann::json;

// The sign-in every fixture uses, set once for the test program.
inline const std::filesystem::path& configDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("dockwell-app-" + std::to_string(getpid()));
    EXPECT_TRUE(Login(d).set("Ada Obi", "Correct Horse 7"));
    std::atexit([] { std::filesystem::remove_all(configDir()); });
    return d;
  }();
  return dir;
}

class AppFixture : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-12-15")};
  FakeFiles files;
  std::vector<std::string> pushed;
  std::unique_ptr<App> app;

  void SetUp() override { startApp(); }

  void startApp() {
    app = std::make_unique<App>(
        AppConfig{"", configDir(), std::chrono::milliseconds(0)},
        [this](const std::string& e) { pushed.push_back(e); }, files);
    app->start();
    app->flush();
  }
  // Dockwell started afresh on this practice.
  void restartWith(const PracticeData& data) {
    app.reset();
    files.files["cases.json"] = practiceJson(data);
    startApp();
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
