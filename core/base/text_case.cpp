/*
 * Both directions share one routine: pure ASCII text is mapped byte by byte, and a single byte of
 * 0x80 or above sends the whole text through ICU.
 */
#include "base/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace dw {

namespace {

std::string mapCase(std::string_view text, bool upper) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    std::string out(text);
    char from = upper ? 'a' : 'A';
    for (char& c : out)
      if (c >= from && c <= from + 25) c = static_cast<char>(c - from + (upper ? 'A' : 'a'));
    return out;
  }
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale makes the result independent of the computer's language: "I" lowers to "i"
  // even under Turkish settings. The length may change, as "ß" becomes "SS".
  if (upper)
    u.toUpper(icu::Locale::getRoot());
  else
    u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

std::string lowerText(std::string_view text) {
  return mapCase(text, false);
}

std::string upperText(std::string_view text) {
  return mapCase(text, true);
}

}  // namespace dw
