/*
 * Cuts UTF-8 text into runs of letters or digits and folds each to one comparable form.
 * forEachToken walks the code points once, asks kindOf which run each belongs to, and hands over a
 * finished run when the kind changes or the text ends. Runs with a non-ASCII character are folded
 * by foldToken; ASCII runs take a shorter path to the same result.
 */
#include "search/search_tokens.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "base/fold_letters.h"

namespace dw {

namespace {

enum class Kind { none, letter, digit };

Kind kindOf(UChar32 c) {
  if (c < 0x80) {
    if (c >= '0' && c <= '9') return Kind::digit;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return Kind::letter;
    return Kind::none;
  }
  if (u_isdigit(c)) return Kind::digit;
  // Combining marks belong to the letter they sit on ("Ọ̀" written as O and
  // two marks).
  int8_t type = u_charType(c);
  if (u_isalpha(c) || type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
      type == U_ENCLOSING_MARK)
    return Kind::letter;
  return Kind::none;
}

bool ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string foldToken(std::string_view token) {
  std::string out = ascii(token) ? std::string(token) : foldLetters(token);
  if (ascii(out)) {
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
  }
  // Letters of other scripts keep their own lower case.
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(out);
  u.toLower();
  // toUTF8String appends, so the old bytes must go first.
  out.clear();
  u.toUTF8String(out);
  return out;
}

void forEachToken(std::string_view text,
                  const std::function<bool(std::string_view, size_t, size_t)>& visit) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t n = static_cast<int32_t>(text.size());
  int32_t i = 0, start = 0;
  Kind run = Kind::none;
  bool plain = true;  // the run so far is ASCII
  std::string folded;
  auto emit = [&](int32_t end) {
    size_t length = static_cast<size_t>(end - start);
    // What lies between tokens has kind none and is skipped, as is an overlong run; true keeps the
    // scan going.
    if (run == Kind::none || length > kMaxTokenBytes) return true;
    std::string_view token = text.substr(static_cast<size_t>(start), length);
    if (plain) {
      folded.assign(token);
      for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    } else {
      folded = foldToken(token);
    }
    // The view points into `folded`, which the next token overwrites, so a visitor that keeps a
    // token must copy it.
    return folded.empty() || visit(folded, static_cast<size_t>(start), static_cast<size_t>(end));
  };
  while (i < n) {
    int32_t at = i;
    UChar32 c;
    U8_NEXT(s, i, n, c);
    // Malformed UTF-8 comes back as a negative value and ends the token as a space would.
    Kind k = c < 0 ? Kind::none : kindOf(c);
    // A mark after digits is no letter of its own.
    if (k == Kind::letter && run == Kind::digit && c >= 0x80 && !u_isalpha(c)) k = Kind::digit;
    if (k == run) {
      plain = plain && c < 0x80;
      continue;
    }
    // In "LD1234" the digit at byte 2 ends the letters: "ld" goes out with [0, 2) and the digits
    // start at 2.
    if (!emit(at)) return;
    run = k;
    start = at;
    plain = c < 0x80;
  }
  (void)emit(n);
}

}  // namespace dw
