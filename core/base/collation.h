// Locale collation for sorting names and references as people expect
// ("Doe" before "estate", accents beside their letters).
#pragma once

#include <string>
#include <string_view>

namespace dw {

// Negative, zero or positive, as a locale-aware comparison of two texts.
int collate(std::string_view a, std::string_view b);

// The sort key of a text: keys compare bytewise as the texts collate.
std::string collationKey(std::string_view text);

}  // namespace dw
