/*
 * Builds and checks ids, and turns text and numbers into forms fit for HTML, the screen or a file
 * name. The functions keep no state between calls and work on bytes rather than decoded
 * characters. That suits UTF-8, where each byte of a multi-byte character is 0x80 or above and so
 * cannot be mistaken for an ASCII one.
 */
#include "base/text.h"

#include "base/decimal.h"
#include "base/secure_random.h"

namespace dw {

std::string uid() {
  unsigned char b[16];
  secureRandom(b, sizeof b);
  // Version 4 needs a high half of 4 in byte 6 and the top bits 10 in byte 8: 0xFF becomes 0x4F
  // here and 0xBF there. The other 122 bits stay random.
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes fall at characters 8, 13, 18 and 23, the places `isUuid` tests.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 15];
  }
  return out;
}

// Tests length, dashes and hex digits only: the version and variant digits are not looked at, and
// upper case passes although `uid` writes lower case.
bool isUuid(std::string_view id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    char c = id[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-'
             : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return false;
  }
  return true;
}

void appendEscaped(std::string& out, std::string_view t) {
  // `start` is the first byte not yet copied, so plain runs are appended whole: "a<b" adds "a",
  // then "&lt;", and "b" after the loop.
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char* rep = nullptr;
    switch (t[i]) {
      case '&':
        rep = "&amp;";
        break;
      case '<':
        rep = "&lt;";
        break;
      case '>':
        rep = "&gt;";
        break;
      case '"':
        rep = "&quot;";
        break;
      case '\'':
        rep = "&#39;";
        break;
      default:
        continue;
    }
    out.append(t.substr(start, i - start));
    out.append(rep);
    start = i + 1;
  }
  out.append(t.substr(start));
}

std::string esc(std::string_view t) {
  std::string out;
  out.reserve(t.size() + 8);
  appendEscaped(out, t);
  return out;
}

std::string kb(std::optional<int64_t> bytes) {
  if (!bytes || *bytes == 0) return "";
  int64_t b = *bytes;
  if (b > 1048576) return toFixedExact(static_cast<double>(b) / 1048576.0, 1) + " MB";
  // Doubling both sides keeps the rounding in whole numbers: 1535 bytes give 4094 / 2048 = 1, and
  // 1536 give 4096 / 2048 = 2.
  int64_t k = (b * 2 + 1024) / 2048;  // b / 1024 rounded, halves up
  return std::to_string(k < 1 ? 1 : k) + " KB";
}

std::string plural(int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The first byte's high bits tell the sequence's length and each later byte carries six bits:
// U+20A6 becomes E2 82 A6.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string plainFileName(std::string_view name) {
  // The direction marks and overrides as UTF-8: U+061C, U+200E, U+200F,
  // U+202A to U+202E and U+2066 to U+2069.
  auto directional = [](std::string_view s) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() >= 2 && at(0) == 0xD8 && at(1) == 0x9C) return 2;
    if (s.size() < 3 || at(0) != 0xE2) return 0;
    if (at(1) == 0x80 && (at(2) == 0x8E || at(2) == 0x8F || (at(2) >= 0xAA && at(2) <= 0xAE)))
      return 3;
    if (at(1) == 0x81 && at(2) >= 0xA6 && at(2) <= 0xA9) return 3;
    return 0;
  };
  std::string out;
  for (size_t i = 0; i < name.size();) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) {
      ++i;
      continue;
    }
    // U+0080 to U+009F, the second set of control characters.
    if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
      i += 2;
      continue;
    }
    if (int skip = directional(name.substr(i))) {
      i += static_cast<size_t>(skip);
      continue;
    }
    out += name[i++];
  }
  // Trimming comes after the removals, so a space that stood behind a removed mark at either end
  // goes too.
  size_t start = out.find_first_not_of(' '), end = out.find_last_not_of(' ');
  return start == std::string::npos ? "file" : out.substr(start, end - start + 1);
}

}  // namespace dw
