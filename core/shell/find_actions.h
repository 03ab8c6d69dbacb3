// The practice's search: "find" draws what the index found for what was
// typed; "findOpen" opens the case at a place found (a document in the
// viewer at its page, a checklist note at its item).
#pragma once

#include "shell/actions.h"

namespace dw {

void addFindActions(Actions& actions);

}  // namespace dw
