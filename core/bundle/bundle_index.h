// The bundle's index: its heading, the case, and a table with one row per
// tab that holds documents and one per document, with its page reference.
#pragma once

#include <string>
#include <vector>

#include "base/html.h"
#include "bundle/numbering.h"
#include "model/records.h"

namespace dw {

// The index: `docs` in compile order, `refs` their references (each the
// placeholder while the index is measured).
Html indexHtml(const Case& c, const std::vector<const CaseDocument*>& docs,
               const std::vector<TabGroup>& groups, const std::vector<std::string>& refs);

// A document's line in the index: its type, then, when the type differs
// from the name, the name without its final extension in parentheses.
Html indexLine(const CaseDocument& d);
// The same line as plain text: "Writ of summons (Writ of Summons)".
std::string indexLineText(const CaseDocument& d);

// The date as the index shows it: "2 Mar 2026", or "Undated".
std::string indexDate(const std::string& date);

}  // namespace dw
