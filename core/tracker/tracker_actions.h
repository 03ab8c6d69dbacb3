// The actions of the case list and the Case Readiness workspace.
#pragma once

#include "ui/action.h"

namespace dw {

void addTrackerActions(Handlers& handlers);

// `openCase`: makes the case current and shows it; a different case starts
// on the checklist's first stage with no note editor open.
void openCase(Context& ctx, const std::string& id);

}  // namespace dw
