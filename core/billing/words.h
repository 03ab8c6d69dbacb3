// Amounts in words, for receipts: "One million, three hundred and
// twenty-six thousand, five hundred naira only".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "billing/amount.h"

namespace dw {

// The largest whole number `words` writes; one trillion and above have no
// words, so the forms refuse such amounts.
inline constexpr int64_t kLargestInWords = 999'999'999'999;

// `words`: 0 → "zero", 1005 → "one thousand and five", 2000050 → "two
// million and fifty". Outside 0 .. kLargestInWords it gives "".
std::string words(int64_t n);

// `nairaWords`: rounded to the kobo, then "Twenty-one naira, seventy-five
// kobo only"; nullopt for one trillion naira or more, or below zero.
std::optional<std::string> nairaWords(const Amount& x);

}  // namespace dw
