// The words of a document kept as HTML (a draft, a sample pleading): its
// text for the index, and the markup with the words a query found marked.
#pragma once

#include <string>
#include <string_view>

#include "base/html.h"
#include "search/search_query.h"

namespace dw {

// The text of `markup`: tags dropped (a block's end, a line break or a
// table cell a line end or a space), the text of scripts and styles
// dropped, character references decoded.
std::string htmlText(std::string_view markup);

// `markup` with each word of its text that the query asks for in <mark>;
// tags and character references are left as they are.
Html markHtml(const Html& markup, const SearchQuery& q);

}  // namespace dw
