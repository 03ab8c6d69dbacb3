// Reading and writing a file descriptor whole, going on where a signal
// interrupted the call (EINTR) instead of taking that for a failure.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace dw {

// Reads up to `size` bytes: how many, 0 at the end of the file, or -1 with
// errno set.
ssize_t readSome(int fd, void* out, size_t size);

// Writes all of `bytes`: 0 when written, else the errno of the failure.
int writeAll(int fd, std::string_view bytes);

}  // namespace dw
