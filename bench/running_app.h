// Dockwell on a data folder of its own, signed in, driven as the hosts drive
// it, with a way to wait for the event that ends slow work. Shared by the
// benchmarks that file documents through App.
#pragma once

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "app/login.h"
#include "shell/uploads.h"

namespace dw {

class Running {
 public:
  using Json = nlohmann::json;

  explicit Running(const std::string& name) {
    dir_ /= name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    (void)Login(dir_ / "config").set("bench", "bench");
    app_ = std::make_unique<App>(AppConfig{dir_ / "data", dir_ / "config"},
                                 [this](const std::string&, const std::string& e) {
                                   std::lock_guard lock(mu_);
                                   if (Json::parse(e).value("busy", "?") == "") ++finished_;
                                   cv_.notify_all();
                                 });
    app_->start();
    call({{"action", "signin"}, {"user", "bench"}, {"password", "bench"}, {"width", 1440}});
  }
  ~Running() {
    app_.reset();
    std::filesystem::remove_all(dir_);
  }

  const std::filesystem::path& dir() const { return dir_; }
  Json call(Json request) { return Json::parse(app_->handle(kSession, request.dump())); }

  // Sends `bytes` as the file `name`, as one chunk: its upload token.
  std::string send(const std::string& name, const std::string& bytes) {
    std::string token = startUpload(name, bytes.size());
    chunk(token, 0, bytes);
    return token;
  }
  // Sends the file at `path` in the page's chunks, never holding more than
  // one in memory: its upload token.
  std::string sendFile(const std::string& name, const std::filesystem::path& path) {
    std::string token = startUpload(name, std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    std::string piece(Uploads::kChunk, '\0');
    for (uint64_t offset = 0; in.read(piece.data(), piece.size()) || in.gcount() > 0;) {
      auto got = static_cast<size_t>(in.gcount());
      chunk(token, offset, std::string_view(piece.data(), got));
      offset += got;
    }
    return token;
  }

  int finishedCount() {
    std::lock_guard lock(mu_);
    return finished_;
  }
  void waitFor(int count) {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return finished_ >= count; });
  }

 private:
  static constexpr const char* kSession = "bench";

  std::string startUpload(const std::string& name, uint64_t size) {
    Json start = call({{"action", "uploadStart"}, {"name", name}, {"size", std::to_string(size)}});
    return start["data"]["upload"];
  }
  void chunk(const std::string& token, uint64_t offset, std::string_view bytes) {
    const std::string chunk = "tmp/chunk-" + token + ".part";
    std::ofstream(dir_ / "data" / chunk, std::ios::binary).write(bytes.data(), bytes.size());
    (void)app_->receiveUpload(kSession, token, offset, chunk);
    std::filesystem::remove(dir_ / "data" / chunk);
  }

  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("dockwell-bench-" + std::to_string(getpid()));
  std::unique_ptr<App> app_;
  std::mutex mu_;
  std::condition_variable cv_;
  int finished_ = 0;
};

}  // namespace dw
