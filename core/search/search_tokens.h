// The words search compares: a text cut into tokens, each folded so that
// letter case and diacritics do not matter ("Ọlá" and "OLA" are both
// "ola"). A token is a run of letters or of digits: "LD/1234/GCM/2025" and
// "LD1234GCM2025" are both ld, 1234, gcm, 2025, so a suit number matches
// with or without its slashes and spaces. The index and the queries cut
// text the same way, through this one function.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dw {

// Tokens longer than this (a run of junk, an encoded blob) are passed over.
inline constexpr size_t kMaxTokenBytes = 64;

// `forEachToken`: each token of `text` in order, folded, with the byte range
// [start, end) it came from. `visit` returns false to stop.
void forEachToken(
    std::string_view text,
    const std::function<bool(std::string_view folded, size_t start, size_t end)>& visit);

// The folded form of one word as `forEachToken` gives it ("Ọlá" → "ola").
std::string foldToken(std::string_view token);

}  // namespace dw
