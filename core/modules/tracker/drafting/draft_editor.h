// The draft editor: the draft on an editable A4 page over the whole window,
// with its bar of actions. A draft lives only here, in the session, until it
// is saved into the case's documents or written as a Word file.
#pragma once

#include <string>

#include "base/html.h"
#include "drafting/templates.h"
#include "model/records.h"

namespace dw {

struct OpenDraft {
  std::string caseId;
  std::string templateId;
  // The draft as it was when it was last opened or previewed: "Back to
  // editing" returns to it.
  Html html;
};

// The id of the layer the editor is drawn into.
inline constexpr const char* kDraftLayer = "draft-root";

// The editor's HTML for the case, the template and the draft.
Html draftEditor(const Case& c, const DraftTemplate& t, const Html& draft);

}  // namespace dw
