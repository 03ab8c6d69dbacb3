#include "shell/uploads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/fd_io.h"
#include "base/secure_random.h"

namespace dw {

namespace {

Status failure(const std::string& name, int err) {
  return Status::error(name + " could not be received: " + std::strerror(err) + ".");
}

// Appends the whole of `from` to the open file `to`.
bool appendFile(const std::filesystem::path& from, int to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  char buf[1 << 16];
  bool ok = true;
  for (;;) {
    ssize_t n = readSome(in, buf, sizeof buf);
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (writeAll(to, std::string_view(buf, static_cast<size_t>(n))) != 0) {
      ok = false;
      break;
    }
  }
  ::close(in);
  return ok;
}

}  // namespace

Uploads::~Uploads() {
  std::error_code ignored;
  for (auto& [token, upload] : uploads_) std::filesystem::remove(fileOf(token), ignored);
}

std::filesystem::path Uploads::fileOf(const std::string& token) const {
  // .part: the temporary area is emptied of these at every start.
  return dir_ / ("upload-" + token + ".part");
}

std::filesystem::path Uploads::folder() {
  ::mkdir(dir_.c_str(), 0700);  // a failure shows when a file is made there
  return dir_;
}

Result<std::string> Uploads::start(const std::string& session, std::string name, uint64_t size,
                                   uint64_t limit) {
  if (size > limit)
    return Status::error(name + " is larger than Dockwell can read (512 MB at the most).");
  if (::mkdir(dir_.c_str(), 0700) != 0 && errno != EEXIST) return failure(name, errno);
  std::string token = randomHex(16);
  int fd = ::open(fileOf(token).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return failure(name, errno);
  ::close(fd);
  std::lock_guard lock(mu_);
  uploads_[token] = {session, std::move(name), size, 0};
  return token;
}

Status Uploads::append(const std::string& session, const std::string& token,
                       const std::filesystem::path& chunk) {
  std::lock_guard lock(mu_);
  auto it = uploads_.find(token);
  if (it == uploads_.end() || it->second.session != session)
    return Status::error("That upload is not open. Choose the file again.");
  Upload& up = it->second;
  std::error_code error;
  uint64_t size = std::filesystem::file_size(chunk, error);
  if (error) return failure(up.name, EIO);
  if (up.received + size > up.size)
    return Status::error(up.name + " is larger than it said it would be. Choose it again.");
  // The first chunk becomes the upload's file, moved rather than copied (the
  // transport's file is ours to move); later chunks are added to its end.
  if (up.received == 0 && ::rename(chunk.c_str(), fileOf(token).c_str()) == 0) {
    up.received = size;
    return Status::ok();
  }
  int fd = ::open(fileOf(token).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return failure(up.name, errno);
  bool ok = appendFile(chunk, fd);
  int err = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) return failure(up.name, err ? err : EIO);
  up.received += size;
  return Status::ok();
}

std::vector<std::string> Uploads::names(const std::string& session,
                                        const std::vector<std::string>& tokens) {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  for (const auto& token : tokens)
    if (auto it = uploads_.find(token); it != uploads_.end() && it->second.session == session)
      out.push_back(it->second.name);
  return out;
}

std::vector<Result<UploadedFile>> Uploads::take(const std::string& session,
                                                const std::vector<std::string>& tokens) {
  std::vector<Result<UploadedFile>> files;
  for (const auto& token : tokens) {
    Upload up;
    {
      std::lock_guard lock(mu_);
      auto it = uploads_.find(token);
      if (it == uploads_.end() || it->second.session != session) continue;
      up = std::move(it->second);
      uploads_.erase(it);
    }
    std::filesystem::path file = fileOf(token);
    if (up.received != up.size) {
      files.push_back(Status::error(up.name + " did not arrive whole. Choose it again."));
    } else {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      if (in.bad())
        files.push_back(Status::error(up.name + " could not be read back. Choose it again."));
      else
        files.push_back(UploadedFile{up.name, std::move(bytes).str()});
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  return files;
}

Result<std::pair<std::string, std::filesystem::path>> Uploads::takeFile(const std::string& session,
                                                                        const std::string& token) {
  Upload up;
  {
    std::lock_guard lock(mu_);
    auto it = uploads_.find(token);
    if (it == uploads_.end() || it->second.session != session)
      return Status::error("That upload is not open. Choose the file again.");
    up = std::move(it->second);
    uploads_.erase(it);
  }
  if (up.received == up.size) return std::pair(up.name, fileOf(token));
  std::error_code ignored;
  std::filesystem::remove(fileOf(token), ignored);
  return Status::error(up.name + " did not arrive whole. Choose it again.");
}

void Uploads::forget(const std::string& session) {
  std::lock_guard lock(mu_);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.session != session) {
      ++it;
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove(fileOf(it->first), ignored);
    it = uploads_.erase(it);
  }
}

}  // namespace dw
