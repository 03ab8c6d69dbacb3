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

// A form's check failed: its message in the form's error line, and nothing
// saved or redrawn.
Reply refused(const std::string& errorLine, const std::string& message);

}  // namespace dw
