/*
 * Turns each relative path into one under root_ with resolve, which refuses what isConfinedPath
 * does not allow, and then makes the system calls. Failures come back as a Status with the
 * relative path and the errno text, so errno is kept before a close could change it. No descriptor
 * stays open between calls, and root_ is the only state. A mapped file outlives the call: the
 * Bytes handed out holds the Mapping that unmaps it.
 */
#include "base/file_layer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/fd_io.h"

namespace dw {

namespace {

Status failure(const std::string& path, int err) {
  return Status::error((path.empty() ? std::string("the data folder") : path) + ": " +
                       std::strerror(err));
}

// Writes the whole of `bytes` to the opened file `fd` and closes it.
Status writeTo(const std::string& path, int fd, std::string_view bytes) {
  // The callers pass the result of open straight in, so errno still tells why it failed.
  if (fd < 0) return failure(path, errno);
  if (int err = writeAll(fd, bytes)) {
    ::close(fd);
    return failure(path, err);
  }
  // Some file systems report a failed write only at close, so its result counts as part of the
  // write.
  if (::close(fd) != 0) return failure(path, errno);
  return Status::ok();
}

// A file mapped read-only, unmapped with its last holder.
class Mapping : public Bytes::Source {
 public:
  Mapping(void* at, size_t size) : at_(at), size_(size) {}
  ~Mapping() override { ::munmap(at_, size_); }
  std::string_view view() const override { return {static_cast<const char*>(at_), size_}; }
  // The mapping is private and never written: dropped pages come back
  // from the file as they were.
  void letGo() const override { ::madvise(at_, size_, MADV_DONTNEED); }

 private:
  void* at_;
  size_t size_;
};

}  // namespace

bool isConfinedPath(std::string_view path) {
  if (path.empty()) return true;  // the folder itself
  if (path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    // An empty part comes from a doubled slash. A NUL would end the path early in the C calls,
    // which would then act on another name than the one checked. For "a/../b" the loop passes "a"
    // and stops at "..".
    if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

// The check must come before the join: `/` on paths drops root_ altogether when its right side is
// absolute.
Result<std::filesystem::path> DataFolder::resolve(const std::string& path) const {
  if (!isConfinedPath(path)) return Status::error(path + ": outside the data folder");
  return path.empty() ? root_ : root_ / path;
}

// A refused path answers false, and so does a lookup that fails, since the error_code form does
// not throw.
bool DataFolder::exists(const std::string& path) {
  auto p = resolve(path);
  std::error_code ec;
  return p && std::filesystem::exists(*p, ec);
}

// Folders are made readable by their owner only (client files are
// confidential); a folder that exists already keeps its mode.
Status DataFolder::makeDirs(const std::string& path) {
  auto p = resolve(path);
  if (!p) return p.status();
  std::filesystem::path made;
  // Starts at the first part of root_, so missing parents of the root are made too. With root
  // /srv/data and path "a/b" it tries /, /srv, /srv/data, /srv/data/a and /srv/data/a/b, passing
  // over those that exist.
  for (const auto& part : *p) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return failure(path, errno);
  }
  std::error_code ec;
  // mkdir also answers EEXIST where a plain file has the name, so the result is checked to be a
  // folder.
  if (!std::filesystem::is_directory(*p, ec)) return failure(path, ENOTDIR);
  return Status::ok();
}

Result<std::string> DataFolder::read(const std::string& path) {
  auto p = resolve(path);
  if (!p) return p.status();
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(path, errno);
  std::string out;
  char buf[1 << 16];
  for (;;) {
    ssize_t n = readSome(fd, buf, sizeof buf);
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return failure(path, err);
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

Status DataFolder::write(const std::string& path, std::string_view bytes) {
  auto p = resolve(path);
  if (!p) return p.status();
  // The mode counts only when the file is created; an existing file is emptied and keeps the mode
  // it has.
  return writeTo(path, ::open(p->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), bytes);
}

Status DataFolder::flush(const std::string& path) {
  auto p = resolve(path);
  if (!p) return p.status();
  // Opening to read is enough for fsync, and a folder cannot be opened for writing.
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(path, errno);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; that is no failure of the save.
  if (rc != 0 && err != EINVAL && err != EROFS) return failure(path, err);
  return Status::ok();
}

Status DataFolder::link(const std::string& from, const std::string& to) {
  auto a = resolve(from), b = resolve(to);
  if (!a) return a.status();
  if (!b) return b.status();
  if (::link(a->c_str(), b->c_str()) != 0) return failure(to, errno);
  return Status::ok();
}

Status DataFolder::rename(const std::string& from, const std::string& to) {
  auto a = resolve(from), b = resolve(to);
  if (!a) return a.status();
  if (!b) return b.status();
  if (std::rename(a->c_str(), b->c_str()) != 0) return failure(to, errno);
  return Status::ok();
}

Status DataFolder::remove(const std::string& path) {
  auto p = resolve(path);
  if (!p) return p.status();
  if (::unlink(p->c_str()) == 0) return Status::ok();
  // unlink refuses a folder with EISDIR on Linux and EPERM elsewhere, so only these two go on to
  // rmdir, which in turn refuses a folder that is not empty.
  if (errno != EISDIR && errno != EPERM) return failure(path, errno);
  if (::rmdir(p->c_str()) != 0) return failure(path, errno);
  return Status::ok();
}

// A file or an empty folder goes with the first remove. Otherwise the entries are removed one by
// one, each in the same way, and the folder is tried again. An entry that fails does not stop the
// others.
Status removeAll(FileLayer& files, const std::string& path) {
  if (files.remove(path)) return Status::ok();
  Status first = Status::ok();
  for (const auto& name : files.list(path))
    if (Status s = removeAll(files, path + "/" + name); !s && first) first = s;
  Status last = files.remove(path);
  // An entry's failure is answered before that of the folder, which then fails merely because
  // something is left in it. A missing path lists no entries, so it answers the second remove's
  // failure.
  return first ? last : first;
}

Status DataFolder::append(const std::string& path, std::string_view bytes) {
  auto p = resolve(path);
  if (!p) return p.status();
  // O_APPEND places each write at the end of the file as it is at that moment, so no seek is
  // needed.
  return writeTo(path, ::open(p->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600), bytes);
}

Result<std::string> DataFolder::readAt(const std::string& path, uint64_t offset, size_t count) {
  auto p = resolve(path);
  if (!p) return p.status();
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(path, errno);
  std::string out(count, '\0');
  size_t got = 0;
  int err = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
  // One read may bring less than asked, so it goes on until `count` bytes or the end of the file.
  // Asking for 100 bytes at offset 950 of a 1000-byte file gets 50, then 0, and `out` is cut to
  // 50.
  while (!err && got < count) {
    ssize_t n = readSome(fd, out.data() + got, count - got);
    if (n < 0) err = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (err) return failure(path, err);
  out.resize(got);
  return out;
}

Result<uint64_t> DataFolder::size(const std::string& path) {
  auto p = resolve(path);
  if (!p) return p.status();
  struct stat st {};
  if (::stat(p->c_str(), &st) != 0) return failure(path, errno);
  return static_cast<uint64_t>(st.st_size);
}

Result<Bytes> DataFolder::map(const std::string& path) {
  auto p = resolve(path);
  if (!p) return p.status();
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(fd);
    return failure(path, err);
  }
  // mmap refuses a length of zero, so an empty file must be answered before it.
  if (st.st_size == 0) {  // nothing to map
    ::close(fd);
    return Bytes();
  }
  auto size = static_cast<size_t>(st.st_size);
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  int err = errno;
  ::close(fd);  // the mapping keeps the file
  if (at == MAP_FAILED) return failure(path, err);
  return Bytes(std::make_shared<const Mapping>(at, size));
}

Result<uint64_t> DataFolder::freeSpace() {
  struct statvfs st {};
  if (::statvfs(root_.c_str(), &st) != 0) return failure("", errno);
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
  // bytes give 4096000. The cast comes first so that the product is worked out in 64 bits.
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

std::vector<std::string> DataFolder::list(const std::string& folder) {
  std::vector<std::string> names;
  auto p = resolve(folder);
  if (!p) return names;
  std::error_code ignored;
  // A folder that cannot be opened gives an end iterator, so the loop does not run and the list
  // stays empty. The names come in no set order.
  for (const auto& entry : std::filesystem::directory_iterator(*p, ignored))
    names.push_back(entry.path().filename().string());
  return names;
}

// Gives the path without looking whether anything is there; a refused path gives an empty one.
std::filesystem::path DataFolder::location(const std::string& path) {
  auto p = resolve(path);
  return p ? *p : std::filesystem::path();
}

}  // namespace dw
