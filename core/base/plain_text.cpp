/*
 * Walks UTF-8 text by the byte lengths decodeAt gives, so that trimming, cutting and counting do
 * not split a character. A malformed byte counts as one character, which keeps the loops moving to
 * the end. Changes of case touch ASCII letters only.
 */
#include "base/plain_text.h"

#include <algorithm>

namespace dw {

namespace {

// The code point at `at` and its byte length; invalid bytes count as one.
char32_t decodeAt(std::string_view s, size_t at, size_t& len) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(at);
  len = 1;
  if (c < 0x80) return c;
  size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (!need || at + need > s.size()) return 0xFFFD;
  // Keeps the payload bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
  // For C3 A9, 0xC3 gives 3, and 3 * 64 + 0x29 is 0xE9, "é".
  char32_t cp = c & (0x3F >> (need - 1));
  for (size_t i = 1; i < need; ++i) {
    if ((b(at + i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b(at + i) & 0x3F);
  }
  // Set only once every continuation byte has passed; the failures above leave it at 1.
  len = need;
  return cp;
}

bool isUnicodeSpace(char32_t c) {
  return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

}  // namespace

// `at` must lie inside the text. The answer is the length of the space in bytes, 2 for U+00A0 and
// 3 for U+3000.
size_t unicodeSpaceAt(std::string_view text, size_t at) {
  size_t len;
  return isUnicodeSpace(decodeAt(text, at, len)) ? len : 0;
}

std::string_view trim(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t n = spaceAt(text, start);
    if (!n) break;
    start += n;
  }
  size_t end = start, i = start;
  while (i < text.size()) {
    size_t n = spaceAt(text, i);
    if (n) {
      i += n;
      continue;
    }
    size_t len;
    decodeAt(text, i, len);
    i += len;
    // Moves only past a character that is no space, so inner spaces are kept and trailing ones
    // fall outside. Text of nothing but spaces gives an empty view.
    end = i;
  }
  return text.substr(start, end - start);
}

std::string flatten(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inSpace = false;
  for (size_t i = 0; i < text.size();) {
    size_t n = spaceAt(text, i);
    if (n) {
      // Only the first space of a run writes anything; a run at either end also leaves one space.
      if (!inSpace) out += ' ';
      inSpace = true;
      i += n;
      continue;
    }
    inSpace = false;
    out += text[i++];
  }
  return out;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

bool containsNoCase(std::string_view text, std::string_view word) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                        [&](char a, char b) { return lower(a) == lower(b); });
  // An empty word is found in any text; the second test is needed when the text is empty too, as
  // the search then returns its end.
  return it != text.end() || word.empty();
}

// `n` counts code points, not bytes: the first 1 of "éa" is two bytes long. A shorter text comes
// back whole.
std::string_view firstChars(std::string_view text, size_t n) {
  size_t at = 0;
  for (size_t count = 0; count < n && at < text.size(); ++count) {
    size_t len;
    decodeAt(text, at, len);
    at += len;
  }
  return text.substr(0, at);
}

size_t charCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0, len; at < text.size(); at += len, ++count) decodeAt(text, at, len);
  return count;
}

}  // namespace dw
