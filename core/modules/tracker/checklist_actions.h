// The actions of the Case Readiness workspace: tabs and stages, ticking
// checklist items, their notes, and the register's jump to an item.
#pragma once

#include "shell/actions.h"

namespace dw {

void addChecklistActions(Actions& actions);

}  // namespace dw
