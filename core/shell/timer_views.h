// The case timer's controls, drawn wherever a case's work is: a case's timer
// button (the workspace head, the case ledger) and the header's chip that
// shows the running timer. Both name the billing actions "timer" and
// "stopTimer".
#pragma once

#include "base/html.h"
#include "model/records.h"

namespace dw {

// "Start timer", or "Stop timer and log" with a pulsing dot while this case's
// timer runs; `small` among the workspace head's small buttons.
Html timerButton(const PracticeData& data, const Case& c, bool small = false);

// The header's chip: hidden while no timer runs, else the elapsed time and
// the case's short name ("Case" once the case is gone) with "Stop and log".
// The page counts on from the start it carries, once a second.
Html timerChip(const PracticeData& data);

}  // namespace dw
