// The shell's view state for one session: which module and case are
// current, how the case list is filtered and sorted, and whether the narrow
// layout shows the working pane. Held in memory only; every start begins
// afresh. Each module keeps its own view state beside it (Session::view).
#pragma once

#include <optional>
#include <string>

#include "shell/module_ids.h"

namespace dw {

struct ShellState {
  std::string mod{kTrackerModule};  // the id of the current module
  std::optional<std::string> currentId;
  std::string filter = "all";   // "all", "plaintiff", "defendant"
  std::string query;            // the case list's trimmed search text
  std::string find;             // what was last typed into the practice's search
  std::string sortBy = "next";  // "next", "ready", "name", "ref"
  bool detail = false;          // the narrow layout shows the working pane
};

}  // namespace dw
