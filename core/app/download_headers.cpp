/*
 * Works out the two headers of a download from its file name alone: a type looked up by ending
 * without regard to case, and a disposition that carries the name twice.
 */
#include "app/download_headers.h"

#include <array>
#include <utility>

#include "base/plain_text.h"

namespace dw {

std::string_view downloadType(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kTypes = {{
      {".doc", "application/msword"},
      {".ics", "text/calendar; charset=utf-8"},
      {".pdf", "application/pdf"},
  }};
  std::string lower = lowerAscii(name);
  // The name must be longer than the ending, so a file called just ".pdf" gets the general type.
  for (const auto& [ending, type] : kTypes)
    if (lower.size() > ending.size() && lower.ends_with(ending)) return type;
  return "application/octet-stream";
}

std::string attachment(std::string_view name) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  static constexpr std::string_view kAttrChars = "!#$&+-.^_`|~";
  std::string plain, encoded;
  // Works byte by byte, so a two-byte é gives two underscores in the plain name and %C3%A9 in the
  // encoded one. Quotes, backslashes and control characters become _ because they could end the
  // quoted string or the header line.
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    bool printable = c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    plain += printable ? ch : '_';
    bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letterOrDigit || kAttrChars.find(ch) != std::string_view::npos) {
      encoded += ch;
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

}  // namespace dw
