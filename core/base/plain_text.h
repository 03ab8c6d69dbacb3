// Plain text helpers shared by the reading rules, typed amounts and user
// input. Whitespace means what a browser's
// String.trim means: ASCII spaces and controls \t \n \v \f \r plus the
// Unicode spaces (no-break space, U+1680, U+2000..U+200A, U+2028/9, U+202F, U+205F,
// U+3000, U+FEFF). Lengths and cuts count code points, never splitting a
// UTF-8 sequence.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// The byte length of a non-ASCII whitespace character starting at `at`, else 0.
size_t unicodeSpaceAt(std::string_view text, size_t at);

// The byte length of the whitespace character starting at `at`, else 0.
inline size_t spaceAt(std::string_view text, size_t at) {
  auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r') ? 1 : 0;
  return unicodeSpaceAt(text, at);
}

std::string_view trim(std::string_view text);

// Every run of whitespace becomes one ASCII space; the ends are kept.
std::string flatten(std::string_view text);

// ASCII case mapping; other characters are left as they are.
std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

// True when `text` contains `word` in any ASCII letter case.
bool containsNoCase(std::string_view text, std::string_view word);

// The first `n` code points of `text`.
std::string_view firstChars(std::string_view text, size_t n);
size_t charCount(std::string_view text);

}  // namespace dw
