// The seven sample documents of the first sample case: writ, statement of
// claim, list of documents, witness statement, schedule of payments, letter
// of demand and statement of defence, held as HTML so the sample bundle can
// be compiled with no upload.
#pragma once

#include <vector>

#include "model/records.h"

namespace dw {

// `sampleDocs`: new CaseDocuments of kind "html", `include` true, `added` now.
std::vector<CaseDocument> sampleDocs();

}  // namespace dw
