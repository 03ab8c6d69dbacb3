/*
 * Lower-cases and trims UTF-8 text by code point through ICU; lower-casing pure ASCII takes a
 * shorter path without it.
 */
#include "ui/text_case.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace dw {

std::string lowerText(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  std::string out;
  // The root locale keeps the result the same for every user; Turkish rules would turn "I" into a
  // dotless i.
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

std::string trimText(std::string_view text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  int32_t start = 0, end = u.length();
  while (start < end && u_isUWhiteSpace(u.char32At(start))) start = u.moveIndex32(start, 1);
  // `end` is exclusive, so the code point before it is tested. Text that is all white space stops
  // at start == end and gives an empty string.
  while (end > start && u_isUWhiteSpace(u.char32At(u.moveIndex32(end, -1))))
    end = u.moveIndex32(end, -1);
  std::string out;
  u.tempSubStringBetween(start, end).toUTF8String(out);
  return out;
}

}  // namespace dw
