// The case workspace of the Case Readiness module: the case head with its
// facts and readiness dial, the view tabs, the readiness checklist with its
// stage strip and note editors, and the register column beside it.
#pragma once

#include <string>

#include "base/html.h"
#include "model/records.h"
#include "modules/tracker/tracker_view.h"

namespace dw {

// What the other modules bring to the workspace. `canOpenBundle`: the
// Bundle Builder is there for the Documents view to open. `headActions`:
// their buttons for the case's head (Module::caseActions).
struct WorkspaceExtras {
  bool canOpenBundle = false;
  Html headActions = {};
};

// The working pane for the open case (or the empty message without one).
Html renderWorkspace(const PracticeData& data, const Case* c, const TrackerView& state,
                     const WorkspaceExtras& extras = {});

// The next date's countdown in the head: "(3 days ago)", "(today)",
// "(1 day)"; `alarm` when the date is at most 3 days ahead.
struct HeadCountdown {
  std::string text;
  bool alarm = false;
};
HeadCountdown headCountdown(const std::string& next);

}  // namespace dw
