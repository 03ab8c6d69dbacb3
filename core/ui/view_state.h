// The view state of one page: which module and case are current, how the
// case list is filtered and sorted, and the workspace's view, stage and open
// note editor. Held in memory only; every start begins afresh.
#pragma once

#include <optional>
#include <string>

namespace dw {

struct ViewState {
  std::string mod = "tracker";  // "tracker", "bundle", "billing"
  std::optional<std::string> currentId;
  std::string filter = "all";   // "all", "plaintiff", "defendant"
  std::string query;            // trimmed search text
  std::string sortBy = "next";  // "next", "ready", "name", "ref"
  std::string view = "check";   // "check", "docs", "tpl"
  int currentStage = 0;
  std::optional<std::string> openNote;
  bool detail = false;  // the narrow layout shows the working pane
};

}  // namespace dw
