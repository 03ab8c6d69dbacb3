// The Templates tab of a case: the drafting templates by group, the case's
// own side first, each card opening its template for the case.
#pragma once

#include "base/html.h"
#include "model/records.h"

namespace dw {

// `templatesView`
Html templatesView(const Case& c);

}  // namespace dw
