// The order of a case's documents in its bundle, and the moves the Bundle
// Builder makes: to another tab, and up or down within a tab.
#pragma once

#include <string_view>
#include <vector>

#include "model/records.h"

namespace dw {

// `bundleDocs`: the case's documents, included or not, in bundle order: by
// tab (A first; see tabOf), then by `order` (missing counts as 0);
// documents equal on both keep their order in the case's list. A new list:
// the case's own list is not reordered.
std::vector<const CaseDocument*> bundleDocs(const Case& c);
std::vector<CaseDocument*> bundleDocs(Case& c);

// The included documents in bundle order: what a compile takes.
std::vector<const CaseDocument*> includedDocs(const Case& c);

// `normaliseOrder`: rewrites `order` within each tab to 0, 1, 2, ...
// following bundleDocs.
void normaliseOrder(Case& c);

// The document goes to tab `letter`, after the documents already there (its
// order becomes 999 before the tabs are renumbered). False, and nothing
// changes, for a document or tab that is not there, or the tab it is in.
bool moveToTab(Case& c, std::string_view docId, std::string_view letter);

// The document swaps places with its neighbour above (step -1) or below
// (step +1) in its tab. The tabs are renumbered first, which moves nothing;
// false at the tab's first or last place or for a document not there.
bool moveWithinTab(Case& c, std::string_view docId, int step);

}  // namespace dw
