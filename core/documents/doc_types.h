// The kinds of court process recognised from a document's heading, with the
// bundle tab each goes under and the checklist items it completes.
#pragma once

#include <string_view>
#include <vector>

namespace dw {

struct DocType {
  std::vector<std::string_view> phrases;    // upper case, plain substrings
  std::string_view type;                    // "Writ of summons"
  std::string_view section;                 // bundle tab "A".."G"
  std::vector<std::string_view> plaintiff;  // checklist item ids, claimant side
  std::vector<std::string_view> defendant;  // checklist item ids, defendant side
};

// `DOC_TYPES`: tried in order; the first row with a phrase in the heading
// wins, so a final written address is not taken for a written address and a
// defence that speaks of witness statements is a witness statement.
const std::vector<DocType>& DOC_TYPES();

// The type of a document whose heading matches no row: "Exhibit / document",
// tab C, no items.
const DocType& EXHIBIT();

// `classify`: the type of a document from its heading, the first 3000
// characters of `text` upper-cased with whitespace flattened.
const DocType& classify(std::string_view text);

}  // namespace dw
