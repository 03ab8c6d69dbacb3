// FolderLock: one program at a time on a data folder. Each Dockwell holds
// the practice in memory and saves it whole, so a second program on the
// same folder would silently erase the first one's changes. The lock is an
// exclusive flock on "dockwell.lock" in the folder, which also names the
// program holding it; the kernel lets it go when that program ends, however
// it ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace dw {

class FolderLock {
 public:
  // Takes the lock on `folder` (made when missing) for the program
  // described as `holder` ("dockwell serve"); fails, naming the program that
  // holds it, when another has it. A folder that cannot be made or written
  // to gives a lock that holds nothing: no program can save there.
  static Result<FolderLock> take(const std::filesystem::path& folder, std::string_view holder);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace dw
