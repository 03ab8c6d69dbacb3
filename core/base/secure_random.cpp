/*
 * Asks OpenSSL for random bytes first and turns to the kernel only when that call does not report
 * success. If both fail the process aborts, so callers get no error to check, and the hex form is
 * built on the same routine.
 */
#include "base/secure_random.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace dw {

namespace {

// The kernel's source, for the rare OpenSSL that cannot seed itself.
bool fromKernel(unsigned char* out, size_t size) {
  while (size > 0) {
    ssize_t n = getrandom(out, size, 0);
    if (n < 0 && errno == EINTR) continue;
    // A call may fill just part of the buffer, so the loop moves on by `n` and asks for the rest;
    // a signal's interruption only repeats the call.
    if (n <= 0) return false;
    out += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void secureRandom(void* out, size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  if (RAND_bytes(bytes, static_cast<int>(size)) == 1 || fromKernel(bytes, size)) return;
  fputs("dockwell: no secure random source is available\n", stderr);
  std::abort();
}

std::string randomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  secureRandom(raw.data(), raw.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char c : raw) {
    // High half first: byte 0x3F becomes "3f".
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace dw
