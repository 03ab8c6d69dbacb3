// The Case Readiness module's view state for one session: the workspace's
// tab, the checklist stage shown, and the item whose note editor is open.
#pragma once

#include <optional>
#include <string>

namespace dw {

struct ReadinessView {
  std::string view = "check";  // "check"
  int currentStage = 0;
  std::optional<std::string> openNote;
};

}  // namespace dw
