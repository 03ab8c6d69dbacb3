// The report of a register import that found possible conflicts: what was
// imported, and for each new case what the conflict check matched, so that
// the lawyer reviews them before acting.
#pragma once

#include "base/html.h"
#include "modules/tracker/cases/register_import.h"

namespace dw {

Html importReport(const ImportOutcome& outcome);

}  // namespace dw
