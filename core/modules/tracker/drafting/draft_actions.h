// The drafting actions of a case: opening a template in the editor, the
// preview with its way back, saving the draft into the case's documents,
// and closing the editor.
#pragma once

#include "shell/actions.h"

namespace dw {

void addDraftActions(Actions& actions);

// The notice after a draft is saved: its tab, and how many placeholders
// are still to complete.
std::string savedDraftToast(std::string_view section, int fills);

}  // namespace dw
