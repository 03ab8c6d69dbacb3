// The Case Readiness module's view state for one session: the workspace's
// tab, the checklist stage shown, the item whose note editor is open, and
// the case form while it is open, and the draft in the editor.
#pragma once

#include <optional>
#include <string>

#include "modules/tracker/cases/case_form.h"
#include "modules/tracker/cases/review_dialog.h"
#include "modules/tracker/drafting/draft_editor.h"

namespace dw {

struct TrackerView {
  std::string view = "check";  // "check", "docs", "tpl"
  int currentStage = 0;
  std::optional<std::string> openNote;
  std::optional<CaseFormState> form;
  std::optional<Review> review;    // documents just filed, awaiting "Apply selected"
  std::optional<OpenDraft> draft;  // the template being drafted
};

}  // namespace dw
