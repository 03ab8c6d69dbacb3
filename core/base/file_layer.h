// FileLayer: every file operation on the data folder goes through this, with
// paths relative to the folder ("cases.json", "documents/<id>.bin", "" for
// the folder itself). The real layer refuses any path that would leave the
// folder; tests substitute layers that fail at chosen steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"

namespace dw {

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  virtual bool exists(const std::string& path) = 0;
  // Creates the folder and any missing parents.
  virtual Status makeDirs(const std::string& path) = 0;
  virtual Result<std::string> read(const std::string& path) = 0;
  // Creates the file or replaces its whole content in place; writers use
  // writeAtomically (atomic_write.h), which goes through this.
  virtual Status write(const std::string& path, std::string_view bytes) = 0;
  // Makes a file's content, or a folder's entries, durable on disk.
  virtual Status flush(const std::string& path) = 0;
  // Gives the file `from` the second name `to` (a hard link); fails where
  // `to` exists or the file system has no hard links.
  virtual Status link(const std::string& from, const std::string& to) = 0;
  // Moves onto `to`, replacing it in one step.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Removes a file, or an empty folder.
  virtual Status remove(const std::string& path) = 0;

  // Large files, a piece at a time (uploads, backups): adds `bytes` to the
  // end of the file, creating it when missing.
  virtual Status append(const std::string& path, std::string_view bytes) = 0;
  // At most `count` bytes from `offset` on; fewer only at the end of the file.
  virtual Result<std::string> readAt(const std::string& path, uint64_t offset, size_t count) = 0;
  virtual Result<uint64_t> size(const std::string& path) = 0;
  // The whole file for a reader, mapped rather than read where the layer
  // can: only what the reader touches is brought into memory. The file must
  // not be changed in place while mapped (documents are replaced by rename).
  virtual Result<Bytes> map(const std::string& path) = 0;
  // The bytes still free on the disk the folder is on.
  virtual Result<uint64_t> freeSpace() = 0;
  // The names of the files and folders in a folder; none when it is missing.
  virtual std::vector<std::string> list(const std::string& folder) = 0;
  // Where the file lies on disk, for a host that hands it to the system to
  // send or copy; empty when it is not on a disk.
  virtual std::filesystem::path location(const std::string& path) = 0;
};

// A folder on disk: the data folder, or the config folder of the sign-in.
// Files it makes are readable by their owner only (0600, folders 0700).
class DataFolder : public FileLayer {
 public:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }

  bool exists(const std::string& path) override;
  Status makeDirs(const std::string& path) override;
  Result<std::string> read(const std::string& path) override;
  Status write(const std::string& path, std::string_view bytes) override;
  Status flush(const std::string& path) override;
  Status link(const std::string& from, const std::string& to) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status append(const std::string& path, std::string_view bytes) override;
  Result<std::string> readAt(const std::string& path, uint64_t offset, size_t count) override;
  Result<uint64_t> size(const std::string& path) override;
  Result<Bytes> map(const std::string& path) override;
  Result<uint64_t> freeSpace() override;
  std::vector<std::string> list(const std::string& folder) override;
  std::filesystem::path location(const std::string& path) override;

 private:
  // The absolute path for `path`, or a failure when it would leave the folder.
  Result<std::filesystem::path> resolve(const std::string& path) const;
  std::filesystem::path root_;
};

// Removes a file, or a folder and everything in it; what could not be
// removed stays, and the first failure is answered.
Status removeAll(FileLayer& files, const std::string& path);

// True for a relative path of plain names: no "..", ".", empty or absolute part.
bool isConfinedPath(std::string_view path);

}  // namespace dw
