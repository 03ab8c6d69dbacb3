/*
 * Collects a request body in memory or in a temporary file, as the route asks. The calls run open,
 * then append for each chunk, then finish; a non-empty file_ is what marks the file case
 * throughout. The object must outlive the route's answer, since its destructor removes the file.
 */
#include "app/incoming_body.h"

#include <utility>

#include "base/secure_random.h"

namespace dw {

namespace {

constexpr std::string_view kTemporaryArea = "tmp";

Status failure(const Status& why) {
  return Status::error("Dockwell could not receive that: " + why.message());
}

}  // namespace

Result<IncomingBody> IncomingBody::open(const Route& route, FileLayer& files) {
  IncomingBody body(&files);
  if (!route.bodyToFile) return body;
  const std::string area(kTemporaryArea);
  if (!files.exists(area))
    if (Status s = files.makeDirs(area); !s) return failure(s);
  // A random name no request can choose or guess.
  std::string file = area + "/" + randomHex(16) + ".part";
  if (Status s = files.write(file, ""); !s) return failure(s);
  body.file_ = std::move(file);
  return body;
}

// Takes the file name away from the source, whose destructor would otherwise delete the file still
// in use here.
IncomingBody::IncomingBody(IncomingBody&& other) noexcept
    : files_(other.files_),
      bytes_(std::move(other.bytes_)),
      file_(std::exchange(other.file_, {})),
      size_(other.size_) {}

IncomingBody::~IncomingBody() {
  if (!file_.empty() && files_->exists(file_)) (void)files_->remove(file_);
}

Status IncomingBody::append(std::string_view bytes) {
  size_ += bytes.size();
  if (file_.empty()) {
    bytes_.append(bytes);
    return Status::ok();
  }
  if (Status s = files_->append(file_, bytes); !s) return failure(s);
  return Status::ok();
}

// The path is copied, not moved, so the destructor can still remove a file the answer left in
// place.
void IncomingBody::finish(HttpRequest& request) {
  if (file_.empty())
    request.body = std::move(bytes_);
  else
    request.bodyFile = file_;
}

// Removes everything in the area, so it must not run while a body is arriving.
void IncomingBody::clearTemporaryArea(FileLayer& files) {
  const std::string area(kTemporaryArea);
  for (const auto& name : files.list(area)) (void)removeAll(files, area + "/" + name);
}

}  // namespace dw
