// The case's documents: removing one (after asking), and filing uploaded
// files into the case with the review of what was found in them.
#pragma once

#include "shell/actions.h"

namespace dw {

void addDocumentActions(Actions& actions);

}  // namespace dw
