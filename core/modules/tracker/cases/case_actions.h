// The case's lifecycle: the new-case and edit forms with their live
// conflict check, saving them, and deleting a case.
#pragma once

#include "shell/actions.h"

namespace dw {

void addCaseActions(Actions& actions);

}  // namespace dw
