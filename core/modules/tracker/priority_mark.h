// The mark of a checklist item's priority: a dot whose shape (triangle,
// disc, ring) tells the priority as well as its colour does, so the two
// warm colours need not be told apart.
#pragma once

#include "base/html.h"

namespace dw {

// The mark alone, named for screen readers and on hover.
Html priorityDot(int prio);

// The mark before the priority's name, as the register shows it.
Html priorityCell(int prio);

}  // namespace dw
