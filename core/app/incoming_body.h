// IncomingBody: a request's body as the transport receives it, chunk by
// chunk. A route that takes files (Route::bodyToFile) has its body written,
// as it arrives, to a file of its own in the data folder's temporary area
// (tmp/), so that a large upload never sits in memory; any other body is held
// in memory, where the route's maxBody keeps it small. The file is removed
// when the IncomingBody goes, unless the route's answer has moved it away.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/router.h"
#include "base/status.h"

namespace dw {

class IncomingBody {
 public:
  // The body of a request to `route`; fails when its file cannot be made.
  static Result<IncomingBody> open(const Route& route, const std::filesystem::path& dataDir);
  IncomingBody(IncomingBody&& other) noexcept;
  IncomingBody& operator=(IncomingBody&&) = delete;
  ~IncomingBody();

  Status append(std::string_view bytes);
  size_t size() const { return size_; }
  // Ends the body and hands it to `request`: the bytes, or the file's path.
  Status finish(HttpRequest& request);

  // Empties the temporary area of what an earlier run left (a crash while a
  // body was arriving). Hosts call it at start.
  static void clearTemporaryArea(const std::filesystem::path& dataDir);

 private:
  IncomingBody() = default;
  void close();

  std::string bytes_;
  std::filesystem::path file_;
  int fd_ = -1;
  size_t size_ = 0;
};

}  // namespace dw
