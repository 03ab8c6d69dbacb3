// The case list column: search, side filter, sort, and one row per case with
// its readiness bar, next-date countdown and the current module's figure.
#pragma once

#include <string>
#include <vector>

#include "base/html.h"
#include "model/records.h"
#include "shell/module.h"
#include "shell/shell_state.h"

namespace dw {

// `sorted`: the cases to show, filtered by side and search, in the chosen
// order; cases that compare equal keep their stored order.
std::vector<const Case*> sorted(const PracticeData& data, const ShellState& state);

// The list's tools: search field, side switch and sort menu.
Html listTools(const ShellState& state);

// The list's body: the court diary, the count line and the rows, each with
// the current module's figure.
Html listBody(const PracticeData& data, const ShellState& state, const Module& module);

// The countdown to a case's next date: "No date", "2d overdue", "Today",
// "in 9d"; `alarm` when a date is set and it is 3 days away or less.
struct Countdown {
  std::string text;
  bool alarm = false;
};
Countdown listCountdown(const Case& c);

}  // namespace dw
