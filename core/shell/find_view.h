// The practice's search as the user sees it: the field in the header, and
// the places found, grouped by case under it.
#pragma once

#include <string>

#include "base/html.h"
#include "model/records.h"
#include "search/search_indexer.h"

namespace dw {

// The field, holding what was last typed, and the place for what it finds
// (its content is set by the search alone, not by the header's redraws).
Html findField(const std::string& typed);

// The places found, drawn from the practice as it now is (a place in a case
// or document removed since it was indexed is left out): a line saying how
// many, then each case with its places, best first, each a button that opens
// it, and a note while the index is not up to date; the line names what
// was typed (data-query), so the page's tests know which keystroke it
// answers. Nothing for nothing typed.
Html findResults(const std::string& typed, const Result<SearchFound>& found,
                 const PracticeData& data);

// Where in a case a place is, as the results say it: "Suit number", "Note
// on “Confirm instructions…”", "Hearing Notice.pdf · page 2".
std::string foundWhere(const Case& c, const SearchHit& hit);

}  // namespace dw
