/*
 * Orders texts with an ICU collator that each thread creates at its first use. Comparison and sort
 * keys both go through collator(), so within a thread they follow the same rules.
 */
#include "base/collation.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace dw {

namespace {

// One collator per thread: ICU collators are not safe to share for writes.
icu::Collator& collator() {
  thread_local std::unique_ptr<icu::Collator> c = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(
        icu::Collator::createInstance(icu::Locale("en", "GB"), status));
    if (U_FAILURE(status) || !made)
      made.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return made;
  }();
  return *c;
}

}  // namespace

int collate(std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  auto r =
      collator().compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                             icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  // If ICU reports an error, the texts are compared by their bytes, so the caller still gets an
  // order.
  return U_FAILURE(status) ? a.compare(b) : static_cast<int>(r);
}

std::string collationKey(std::string_view text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string key(64, '\0');
  int32_t n = collator().getSortKey(u, reinterpret_cast<uint8_t*>(key.data()),
                                    static_cast<int32_t>(key.size()));
  // getSortKey returns the full length needed even when the buffer is too small, so a key longer
  // than 64 bytes is made again at its exact size.
  if (n > static_cast<int32_t>(key.size())) {
    key.resize(n);
    n = collator().getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), n);
  }
  // An n of 0 means that no key was made and gives an empty one.
  key.resize(n > 0 ? n - 1 : 0);  // without the terminating zero
  return key;
}

}  // namespace dw
