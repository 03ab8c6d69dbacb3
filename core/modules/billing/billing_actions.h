// The Billing module's actions, in three groups: the portal (tabs, filter,
// documents, statements, firm settings), the forms that change a case's
// accounts, and the case timer.
#pragma once

#include <string>

#include "shell/actions.h"

namespace dw {

void addPortalActions(Actions& actions);
void addFormActions(Actions& actions);
void addTimerActions(Actions& actions);

}  // namespace dw
