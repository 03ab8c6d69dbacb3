#include "documents/ascii_spaces.h"

#include "base/plain_text.h"

namespace dw {

std::string asciiSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      out += text[i++];
      continue;
    }
    size_t n = unicodeSpaceAt(text, i);
    if (!n) {
      out += text[i++];
      continue;
    }
    bool lineEnd = text.substr(i, n) == "\u2028" || text.substr(i, n) == "\u2029";
    out += lineEnd ? '\n' : ' ';
    i += n;
  }
  return out;
}

}  // namespace dw
