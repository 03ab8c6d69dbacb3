// The reading rules' patterns know only ASCII white space (PCRE2 without
// UCP, so \s, \b and a literal " " miss a no-break space). Each rule first
// makes every other white space of base/plain_text.h an ASCII one, so the
// patterns and trim/flatten agree on what a space is.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// `text` with each Unicode space made ASCII: a line or paragraph separator
// (U+2028, U+2029) a line feed, since it ends a line as one does; any other
// (no-break space, em space, ideographic space, ...) a space. Everything
// else, invalid UTF-8 included, is kept as it is.
std::string asciiSpaces(std::string_view text);

}  // namespace dw
