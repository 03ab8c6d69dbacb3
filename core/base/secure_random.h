// Secure random bytes for ids, salts and secrets. There is one policy for a
// failure: a computer that cannot give secure random bytes cannot keep
// Dockwell's ids unique or its secrets secret, so the program stops with
// "dockwell: no secure random source is available" on standard error rather
// than go on with weak values.
#pragma once

#include <cstddef>
#include <string>

namespace dw {

// Fills `out` with `size` secure random bytes; never returns without them.
void secureRandom(void* out, size_t size);

// `bytes` secure random bytes written as 2 × `bytes` lower-case hex digits.
std::string randomHex(size_t bytes);

}  // namespace dw
