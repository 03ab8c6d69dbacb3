// The words a query found, shown where they stand: a short extract of a
// text with them marked, and their places in it.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/html.h"
#include "search/search_query.h"

namespace dw {

// The byte ranges of the tokens of `text` that the query asks for, in order.
std::vector<std::pair<size_t, size_t>> foundRanges(std::string_view text, const SearchQuery& q);

// `extractOf`: about `width` characters of `text` around the place where
// most of the query's words stand close together, its line breaks and runs
// of spaces as single spaces, each word found in <mark>, and "…" where the
// text is cut. The whole text (its spaces closed up) when nothing matches
// and it is short, else its start.
Html extractOf(std::string_view text, const SearchQuery& q, size_t width = 160);

}  // namespace dw
