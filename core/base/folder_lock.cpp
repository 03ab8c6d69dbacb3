#include "base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/fd_io.h"
#include "base/file_layer.h"

namespace dw {

namespace {

constexpr const char* kLockFile = "dockwell.lock";

// What the holder wrote of itself, as one short line.
std::string holderOf(int fd) {
  char buf[256];
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
  text = text.substr(0, text.find('\n'));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

}  // namespace

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder, std::string_view holder) {
  // A folder that cannot be made or written to holds no lock; nothing can
  // be saved there either, and the program says so when it tries.
  DataFolder files(folder);
  if (!files.makeDirs("")) return FolderLock(-1);
  const std::filesystem::path path = folder / kLockFile;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return FolderLock(-1);
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    int err = errno;
    std::string other = holderOf(fd);
    ::close(fd);
    if (err != EWOULDBLOCK)
      return Status::error("The data folder cannot be locked: " + std::string(std::strerror(err)));
    return Status::error("Another Dockwell has this data folder open" +
                         (other.empty() ? std::string() : " (" + other + ")") +
                         ". Use that one, or close it first.");
  }
  std::string line = std::string(holder) + ", process " + std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)writeAll(fd, line);
  return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

}  // namespace dw
