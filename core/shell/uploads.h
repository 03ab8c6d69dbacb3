// Uploads: the files a page sends to be filed, each in chunks of at most
// kChunk bytes (POST /upload/<token>), waiting in the data folder's
// temporary area until an action takes them. A page first asks for a token
// (`start`), naming the file and its size; a chunk is accepted only for its
// own session's token and only up to the size declared. Safe from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/status.h"
#include "documents/read_files.h"

namespace dw {

class Uploads {
 public:
  static constexpr size_t kChunk = 8 << 20;
  // The largest file Dockwell takes to read.
  static constexpr uint64_t kMaxFile = uint64_t{512} << 20;
  // A backup holds every document of the practice: only the disk limits it.
  static constexpr uint64_t kMaxBackup = uint64_t{1} << 40;

  explicit Uploads(std::filesystem::path temporaryArea) : dir_(std::move(temporaryArea)) {}
  ~Uploads();  // removes the files of uploads never taken

  // The temporary area, made when missing: where backups are written and
  // opened as well.
  std::filesystem::path folder();
  // A new upload for `session`: its token, or the reason it is refused.
  Result<std::string> start(const std::string& session, std::string name, uint64_t size,
                            uint64_t limit = kMaxFile);
  // Adds a chunk, the file `chunk` that the transport wrote, to the upload.
  Status append(const std::string& session, const std::string& token,
                const std::filesystem::path& chunk);
  // The names of the session's uploads `tokens` names, in order.
  std::vector<std::string> names(const std::string& session,
                                 const std::vector<std::string>& tokens);
  // The uploads `tokens` names, in order, read into memory and their files
  // removed: each one's name and bytes, or why it cannot be filed (its
  // bytes did not all arrive).
  std::vector<Result<UploadedFile>> take(const std::string& session,
                                         const std::vector<std::string>& tokens);
  // The upload `token` names, left on disk for a reader that streams it: its
  // name and file, which the caller removes; or why it cannot be used.
  Result<std::pair<std::string, std::filesystem::path>> takeFile(const std::string& session,
                                                                 const std::string& token);
  // The session is gone: its uploads never taken are removed, files and all.
  void forget(const std::string& session);

 private:
  struct Upload {
    std::string session;
    std::string name;
    uint64_t size = 0;
    uint64_t received = 0;
  };
  std::filesystem::path fileOf(const std::string& token) const;

  std::filesystem::path dir_;
  std::mutex mu_;
  std::map<std::string, Upload> uploads_;  // by token
};

}  // namespace dw
