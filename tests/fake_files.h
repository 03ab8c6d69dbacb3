// An in-memory FileLayer for storage tests that can be told to fail at any
// step (write, flush, link, rename, ...) of every path ("write") or of the
// paths that start with a prefix ("write:cases.unreadable").
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "base/file_layer.h"

namespace dw {

class FakeFiles : public FileLayer {
 public:
  // Operations that fail: "write", "append", "flush", "flushDir", "link",
  // "rename", "read", "makeDirs"; "op:prefix" fails them only on matching
  // paths. A failed write or append leaves what a full disk would.
  std::set<std::string> failing;
  std::map<std::string, std::string> files;
  std::set<std::string> dirs;
  int writes = 0;
  uint64_t free = uint64_t{1} << 40;  // what freeSpace answers
  // Called before each read, write or append ("read", "write", "append"),
  // outside the lock: a test can hold the thread that works there.
  std::function<void(const std::string& op, const std::string& path)> before;

  void reset() {
    std::lock_guard lock(mu_);
    failing.clear();
    files.clear();
    dirs.clear();
    perPath_.clear();
    writes = 0;
  }

  // While other threads use the fake (an App's workers), its settings and
  // files are changed through these.
  void fail(const std::string& op) {
    std::lock_guard lock(mu_);
    failing.insert(op);
  }
  void failOnly(std::set<std::string> ops) {
    std::lock_guard lock(mu_);
    failing = std::move(ops);
  }
  void setFree(uint64_t bytes) {
    std::lock_guard lock(mu_);
    free = bytes;
  }
  void setBefore(std::function<void(const std::string&, const std::string&)> hook) {
    std::lock_guard lock(mu_);
    before = std::move(hook);
  }
  void put(const std::string& p, std::string bytes) {
    std::lock_guard lock(mu_);
    files[p] = std::move(bytes);
  }

  std::string get(const std::string& p) {
    std::lock_guard lock(mu_);
    return files.count(p) ? files[p] : "";
  }
  bool has(const std::string& p) {
    std::lock_guard lock(mu_);
    return files.count(p) > 0;
  }
  int writeCount(const std::string& p) {
    std::lock_guard lock(mu_);
    return perPath_[p];
  }

  bool fails(const std::string& op, const std::string& path) {
    if (failing.count(op)) return true;
    for (auto& f : failing)
      if (f.rfind(op + ":", 0) == 0 && path.rfind(f.substr(op.size() + 1), 0) == 0) return true;
    return false;
  }

  bool exists(const std::string& p) override {
    std::lock_guard lock(mu_);
    return files.count(p) || dirs.count(p);
  }
  Status makeDirs(const std::string& p) override {
    std::lock_guard lock(mu_);
    if (fails("makeDirs", p)) return Status::error(p + ": Permission denied");
    // The folder and every missing parent, as the real layer makes them.
    for (size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', slash + 1))
      dirs.insert(p.substr(0, slash));
    dirs.insert(p);
    return Status::ok();
  }
  Result<std::string> read(const std::string& p) override {
    runBefore("read", p);
    std::lock_guard lock(mu_);
    if (fails("read", p)) return Status::error(p + ": Input/output error");
    if (!files.count(p)) return Status::error(p + ": No such file or directory");
    return files[p];
  }
  Status write(const std::string& p, std::string_view bytes) override {
    runBefore("write", p);
    std::lock_guard lock(mu_);
    if (fails("write", p)) {
      files[p] = std::string(bytes.substr(0, bytes.size() / 2));  // a partial file remains
      return Status::error(p + ": No space left on device");
    }
    files[p] = std::string(bytes);
    ++writes;
    ++perPath_[p];
    return Status::ok();
  }
  Status flush(const std::string& p) override {
    std::lock_guard lock(mu_);
    if (fails("flush", p) || (p.empty() && failing.count("flushDir")))
      return Status::error((p.empty() ? "the data folder" : p) + ": Input/output error");
    return Status::ok();
  }
  Status link(const std::string& from, const std::string& to) override {
    std::lock_guard lock(mu_);
    if (fails("link", to)) return Status::error(to + ": Operation not permitted");
    if (files.count(to)) return Status::error(to + ": File exists");
    if (!files.count(from)) return Status::error(from + ": No such file or directory");
    files[to] = files[from];
    return Status::ok();
  }
  Status rename(const std::string& from, const std::string& to) override {
    std::lock_guard lock(mu_);
    if (fails("rename", to)) return Status::error(to + ": Device or resource busy");
    files[to] = files[from];
    files.erase(from);
    return Status::ok();
  }
  Status remove(const std::string& p) override {
    std::lock_guard lock(mu_);
    if (files.erase(p)) return Status::ok();
    if (!dirs.count(p)) return Status::error(p + ": No such file or directory");
    for (auto& [path, bytes] : files)
      if (path.rfind(p + "/", 0) == 0) return Status::error(p + ": Directory not empty");
    for (auto& d : dirs)
      if (d.rfind(p + "/", 0) == 0) return Status::error(p + ": Directory not empty");
    dirs.erase(p);
    return Status::ok();
  }
  Status append(const std::string& p, std::string_view bytes) override {
    runBefore("append", p);
    std::lock_guard lock(mu_);
    if (fails("append", p)) {
      files[p] += std::string(bytes.substr(0, bytes.size() / 2));
      return Status::error(p + ": No space left on device");
    }
    files[p] += std::string(bytes);
    return Status::ok();
  }
  Result<std::string> readAt(const std::string& p, uint64_t offset, size_t count) override {
    std::lock_guard lock(mu_);
    if (fails("read", p)) return Status::error(p + ": Input/output error");
    if (!files.count(p)) return Status::error(p + ": No such file or directory");
    const std::string& f = files[p];
    return offset >= f.size() ? std::string() : f.substr(offset, count);
  }
  Result<uint64_t> size(const std::string& p) override {
    std::lock_guard lock(mu_);
    if (!files.count(p)) return Status::error(p + ": No such file or directory");
    return uint64_t{files[p].size()};
  }
  // A copy in memory: what a reader sees of a mapped file.
  Result<Bytes> map(const std::string& p) override {
    auto bytes = read(p);
    if (!bytes) return bytes.status();
    return Bytes(std::move(*bytes));
  }
  std::vector<std::string> list(const std::string& folder) override {
    std::lock_guard lock(mu_);
    std::set<std::string> names;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    auto add = [&](const std::string& path) {
      if (path.rfind(prefix, 0) != 0) return;
      std::string rest = path.substr(prefix.size());
      names.insert(rest.substr(0, rest.find('/')));
    };
    for (auto& [path, bytes] : files) add(path);
    for (auto& d : dirs) add(d);
    return {names.begin(), names.end()};
  }
  Result<uint64_t> freeSpace() override {
    std::lock_guard lock(mu_);
    return free;
  }
  std::filesystem::path location(const std::string&) override { return {}; }
  // The paths of the files below `folder`.
  std::vector<std::string> under(const std::string& folder) {
    std::lock_guard lock(mu_);
    std::vector<std::string> paths;
    for (auto& [path, bytes] : files)
      if (path.rfind(folder + "/", 0) == 0) paths.push_back(path);
    return paths;
  }

 private:
  void runBefore(const std::string& op, const std::string& p) {
    std::function<void(const std::string&, const std::string&)> hook;
    {
      std::lock_guard lock(mu_);
      hook = before;
    }
    if (hook) hook(op, p);
  }

  std::mutex mu_;
  std::map<std::string, int> perPath_;
};

}  // namespace dw
