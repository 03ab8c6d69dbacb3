// The shell's actions: starting the working layout, switching modules, and
// the case list's search, side switch, sort, opening a case and going back
// to the list in the narrow layout.
#pragma once

#include <string>

#include "shell/actions.h"

namespace dw {

void addShellActions(Actions& actions);

// `showApp`: the whole working layout; on a window wider than 760 px with no
// case open, the first case of the sorted list opens.
Reply showApp(Context& ctx, const Request& req);

// `openCase`: makes the case current and shows its pane; when it is another
// case than before, every module's view state starts afresh for it.
void openCase(Context& ctx, const std::string& id);

}  // namespace dw
