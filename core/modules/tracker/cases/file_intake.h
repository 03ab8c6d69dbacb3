// Filing uploaded files: into an open case (with the review of what was
// found), into the new-case form (filling its empty fields), and a case
// register brought in from a spreadsheet. The files are read on the worker
// thread while the page shows "Reading <name>…"; the practice changes on
// the core thread once they are read.
#pragma once

#include "shell/actions.h"

namespace dw {

void addFileIntakeActions(Actions& actions);

}  // namespace dw
