// IncomingBody: a request's body as the transport receives it, chunk by
// chunk. A route that takes files (Route::bodyToFile) has its body written,
// as it arrives, to a file of its own in the data folder's temporary area
// (tmp/), so that a large upload never sits in memory; any other body is held
// in memory, where the route's maxBody keeps it small. The file is removed
// when the IncomingBody goes, unless the route's answer has moved it away.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/router.h"
#include "base/file_layer.h"
#include "base/status.h"

namespace dw {

class IncomingBody {
 public:
  // The body of a request to `route`, its file (if any) in `files`; fails
  // when that file cannot be made.
  static Result<IncomingBody> open(const Route& route, FileLayer& files);
  IncomingBody(IncomingBody&& other) noexcept;
  IncomingBody& operator=(IncomingBody&&) = delete;
  ~IncomingBody();

  // Fails when the bytes could not be kept (a full disk).
  Status append(std::string_view bytes);
  size_t size() const { return size_; }
  // Ends the body and hands it to `request`: the bytes, or the file's path.
  void finish(HttpRequest& request);

  // Empties the temporary area of everything an earlier run left (a crash
  // while a body was arriving, or while a restore wrote its documents
  // aside). App calls it at start.
  static void clearTemporaryArea(FileLayer& files);

 private:
  explicit IncomingBody(FileLayer* files) : files_(files) {}

  FileLayer* files_;
  std::string bytes_;
  std::string file_;  // in the data folder; empty for a body held in memory
  size_t size_ = 0;
};

}  // namespace dw
