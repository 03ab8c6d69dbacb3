// Downloads: the files actions handed to a page, each waiting under a token
// until the page's host has saved it or sent it. A download is given only to
// the session it was made for. Safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "base/file_layer.h"
#include "shell/download.h"

namespace dw {

class Downloads {
 public:
  // Files of downloads lie in `files`.
  explicit Downloads(FileLayer& files) : files_(files) {}
  ~Downloads();  // removes the files of downloads never finished
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;

  // Keeps `download` for `session`; its token.
  std::string add(const std::string& session, Download download);
  // The session's download `token` names, still kept.
  std::optional<Download> find(const std::string& session, const std::string& token);
  // The session's download `token` names, no longer kept; its file, if it
  // has one, is removed.
  std::optional<Download> finish(const std::string& session, const std::string& token);

 private:
  void removeFileOf(const Download& download);

  struct Kept {
    std::string session;
    Download download;
  };
  FileLayer& files_;
  std::mutex mu_;
  std::map<std::string, Kept> kept_;  // by token
};

}  // namespace dw
