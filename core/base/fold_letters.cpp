/*
 * Runs text through a compound ICU transliterator kept for each thread, a step that pure ASCII
 * text skips.
 */
#include "base/fold_letters.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace dw {

namespace {

// One transliterator per thread: an ICU transliterator is not safe to share.
icu::Transliterator* folder() {
  // Made on a thread's first use. If that fails the null stays for the thread, and foldLetters
  // returns its text unchanged.
  thread_local std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    // NFD must come first, as it parts "é" into a letter and a mark; Latin-ASCII handles letters
    // that do not decompose, such as "Ɓ".
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
        "NFD; [:Nonspacing Mark:] Remove; NFC; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return t.get();
}

}  // namespace

std::string foldLetters(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  icu::Transliterator* t = ascii ? nullptr : folder();
  if (!t) return std::string(text);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  t->transliterate(u);
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace dw
