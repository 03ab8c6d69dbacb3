/*
 * Both loops repeat a call that a signal cut short, and writeAll drops from `bytes` what each
 * write took until none is left.
 */
#include "base/fd_io.h"

#include <unistd.h>

#include <cerrno>

namespace dw {

ssize_t readSome(int fd, void* out, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, out, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace dw
