/*
 * Small text helpers: random ids and their check, HTML escaping, and sizes and counts put into
 * words.
 */
#include "store/text.h"

#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>

#include "store/decimal.h"

namespace dw {

std::string uid() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no secure random source");
  // These two lines fix the bits that mark a version 4 UUID of the standard variant; the other 122
  // bits stay random.
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  char out[37];
  snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
           b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
           b[14], b[15]);
  return out;
}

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

// Unchanged runs are copied in one go, from start up to each special character, and the tail after
// the loop. t must not point into out, whose buffer may move as it grows.
void appendEscaped(std::string& out, std::string_view t) {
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
  char buf[48];
  if (b > 1048576) {
    return toFixedExact(static_cast<double>(b) / 1048576.0, 1) + " MB";
  } else {
    // 1535 bytes give 4094 / 2048 = 1 and 1536 give 4096 / 2048 = 2; 100 bytes give 0, which is
    // shown as 1 KB. Exactly 1048576 bytes still come here, as 1024 KB.
    int64_t k = (b * 2 + 1024) / 2048;  // b / 1024 rounded, halves up
    snprintf(buf, sizeof buf, "%lld KB", static_cast<long long>(k < 1 ? 1 : k));
  }
  return buf;
}

std::string plural(int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace dw
