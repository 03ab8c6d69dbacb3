// TemporaryFile: a file in the data folder that is removed when its last
// holder lets it go, unless it was moved away meanwhile (an upload filed
// into the document store, a backup file handed to its download).
#pragma once

#include <string>

#include "base/file_layer.h"

namespace dw {

class TemporaryFile {
 public:
  TemporaryFile(FileLayer& files, std::string path) : files_(files), path_(std::move(path)) {}
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  FileLayer& files() const { return files_; }
  const std::string& path() const { return path_; }

 private:
  FileLayer& files_;
  std::string path_;
};

}  // namespace dw
