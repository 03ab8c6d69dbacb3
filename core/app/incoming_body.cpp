#include "app/incoming_body.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/fd_io.h"
#include "base/secure_random.h"

namespace dw {

namespace {

std::filesystem::path temporaryArea(const std::filesystem::path& dataDir) {
  return dataDir / "tmp";
}

Status failure(int err) {
  return Status::error(std::string("Dockwell could not receive that: ") + strerror(err));
}

}  // namespace

Result<IncomingBody> IncomingBody::open(const Route& route, const std::filesystem::path& dataDir) {
  IncomingBody body;
  if (!route.bodyToFile) return body;
  std::filesystem::path dir = temporaryArea(dataDir);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return failure(errno);
  // A random name no request can choose or guess.
  body.file_ = dir / (randomHex(16) + ".part");
  body.fd_ = ::open(body.file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (body.fd_ < 0) return failure(errno);
  return body;
}

IncomingBody::IncomingBody(IncomingBody&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      file_(std::exchange(other.file_, {})),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_) {}

IncomingBody::~IncomingBody() {
  close();
  std::error_code ignored;
  if (!file_.empty()) std::filesystem::remove(file_, ignored);
}

void IncomingBody::close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

Status IncomingBody::append(std::string_view bytes) {
  size_ += bytes.size();
  if (file_.empty()) {
    bytes_.append(bytes);
    return Status::ok();
  }
  if (int err = writeAll(fd_, bytes)) return failure(err);
  return Status::ok();
}

Status IncomingBody::finish(HttpRequest& request) {
  if (file_.empty()) {
    request.body = std::move(bytes_);
    return Status::ok();
  }
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return failure(errno);
  request.bodyFile = file_;
  return Status::ok();
}

void IncomingBody::clearTemporaryArea(const std::filesystem::path& dataDir) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(temporaryArea(dataDir), ignored))
    if (entry.path().extension() == ".part") std::filesystem::remove(entry.path(), ignored);
}

}  // namespace dw
