// Uploads: the files a page sends to be filed, each in chunks of at most
// kChunk bytes (POST /upload/<token>/<offset>), waiting in the data folder's
// temporary area until an action takes them. A page first asks for a token
// (`start`), naming the file and its size; a chunk is accepted only for its
// own session's token and only up to the size declared. Safe from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/file_layer.h"
#include "base/status.h"
#include "base/temporary_file.h"
#include "documents/read_files.h"

namespace dw {

class Uploads {
 public:
  static constexpr size_t kChunk = 8 << 20;
  // The largest file Dockwell takes to read.
  static constexpr uint64_t kMaxFile = uint64_t{512} << 20;
  // A backup holds every document of the practice: only the disk limits it.
  static constexpr uint64_t kMaxBackup = uint64_t{1} << 40;

  explicit Uploads(FileLayer& files) : files_(files) {}
  ~Uploads();  // removes the files of uploads never taken

  // A new file's name in the temporary area, made when missing ("tmp/<what>-
  // <random>.part"): where backups are written and opened as well.
  Result<std::string> newFile(std::string_view what);
  // Room on the disk for `bytes` more of `what` ("Writ.pdf", "The backup"),
  // with kReserve and twice the practice's file still free after, so the
  // practice can always be saved; else the failure, in words.
  static constexpr uint64_t kReserve = uint64_t{256} << 20;
  Status roomFor(const std::string& what, uint64_t bytes);
  // A new upload for `session`: its token, or the reason it is refused.
  Result<std::string> start(const std::string& session, std::string name, uint64_t size,
                            uint64_t limit = kMaxFile);
  // Adds a chunk, the file `chunk` in the data folder that the transport
  // wrote, to the upload; `offset` says where in the file it belongs. A
  // chunk that leaves a gap or overlaps, or that the disk could not take,
  // ends the upload.
  Status append(const std::string& session, const std::string& token, uint64_t offset,
                const std::string& chunk);
  // The names of the session's uploads `tokens` names, in order.
  std::vector<std::string> names(const std::string& session,
                                 const std::vector<std::string>& tokens);
  // The uploads `tokens` names, in order, each mapped for its readers: its
  // name, bytes and file (which the document store may take as it is); or why it
  // cannot be filed (its bytes did not all arrive).
  std::vector<Result<UploadedFile>> take(const std::string& session,
                                         const std::vector<std::string>& tokens);
  // The upload `token` names, left on disk for a reader that streams it: its
  // name and file; or why it cannot be used.
  Result<std::pair<std::string, std::shared_ptr<TemporaryFile>>> takeFile(
      const std::string& session, const std::string& token);
  // The session is gone: its uploads never taken are removed, files and all.
  void forget(const std::string& session);

 private:
  struct Upload {
    std::string session;
    std::string name;
    uint64_t size = 0;
    uint64_t received = 0;
  };
  static std::string fileOf(const std::string& token);
  Status makeArea();
  // The upload `token` names when it is the session's, no longer kept.
  std::optional<Upload> release(const std::string& session, const std::string& token);

  FileLayer& files_;
  std::mutex mu_;
  std::map<std::string, Upload> uploads_;  // by token
};

}  // namespace dw
