// The Documents view of the case workspace: the case's documents by tab,
// the drop zone and file chooser that file more, and each one's "Remove".
#pragma once

#include "base/html.h"
#include "model/records.h"

namespace dw {

// `canOpenBundle`: the Bundle Builder is there to open.
Html documentsView(const Case& c, bool canOpenBundle);

// The dialog that asks before a document is removed.
Html removeDialog(const CaseDocument& d);

// The badge before a document's name: "DRAFT", "SAMPLE", or its kind.
std::string kindBadge(const CaseDocument& d);

}  // namespace dw
