// The outstanding-items register: every checklist item not yet done, by
// stage and priority, and the core bundle documents no document of the case
// has been recognised as.
#pragma once

#include <string>
#include <vector>

#include "base/html.h"
#include "model/records.h"
#include "tracker/readiness.h"

namespace dw {

// The core document types of a side, in the order they are listed.
const std::vector<std::string>& coreDocuments(const std::string& side);

// The core document types none of the case's documents has, in order.
std::vector<std::string> missingCoreDocuments(const Case& c);

// The register column beside the workspace.
Html registerColumn(const Case& c, const Readiness& r);

}  // namespace dw
