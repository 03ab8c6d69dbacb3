// App as the hosts use it, over an in-memory data folder: JSON requests
// in, JSON replies out.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/login.h"
#include "base/clock.h"
#include "base/text.h"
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
  FakeFiles files;  // the data folder
  // The search index lies on the disk, beside the in-memory data folder.
  std::filesystem::path searchFile =
      std::filesystem::temp_directory_path() / ("dockwell-search-" + uid() + ".db");
  std::unique_ptr<App> app;

  void SetUp() override { startApp(); }
  void TearDown() override {
    app.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(searchFile.string() + suffix);
  }

  void startApp() {
    app = std::make_unique<App>(
        AppConfig{"", configDir(), std::chrono::milliseconds(0), searchFile},
        [this](const std::string& session, const std::string& e) {
          std::lock_guard lock(pushMu);
          pushes.push_back({session, e});
          pushCv.notify_all();
        },
        files);
    app->start();
    app->flush();
  }

  // What App pushed, in order: the session ("" for every page) and the event.
  struct Pushed {
    std::string session;
    std::string event;
  };
  std::mutex pushMu;
  std::condition_variable pushCv;
  std::vector<Pushed> pushes;

  std::vector<std::string> pushedEvents() {
    std::lock_guard lock(pushMu);
    std::vector<std::string> out;
    for (auto& p : pushes) out.push_back(p.event);
    return out;
  }
  // Waits (up to 20 s) for a pushed event that answers slow work: one that
  // takes the busy overlay away. Returns it, or null.
  Json finished(const std::string& session = "one") {
    std::unique_lock lock(pushMu);
    Json found;
    pushCv.wait_for(lock, std::chrono::seconds(20), [&] {
      for (auto& p : pushes) {
        if (p.session != session) continue;
        Json e = Json::parse(p.event);
        if (e.contains("busy") && e["busy"] == "") {
          found = e;
          p.session = "taken";
          return true;
        }
      }
      return false;
    });
    return found;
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
  int chunkNo = 0;
  // Sends a file as the page does: a token, then its bytes in one chunk
  // (the transport writes a chunk to a file of its own in the temporary
  // area). `forAction` names the action the file is for.
  std::string send(const std::string& name, const std::string& bytes,
                   const std::string& session = "one", std::optional<size_t> declared = {},
                   const std::string& forAction = "") {
    Json start = call({{"action", "uploadStart"},
                       {"name", name},
                       {"size", std::to_string(declared.value_or(bytes.size()))},
                       {"for", forAction}},
                      session);
    std::string token = start["data"]["upload"];
    std::string chunk = "tmp/chunk-" + std::to_string(++chunkNo) + ".part";
    files.put(chunk, bytes);
    EXPECT_TRUE(app->receiveUpload(session, token, 0, chunk)) << name;
    if (files.has(chunk)) (void)files.remove(chunk);  // as the transport does after
    return token;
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
