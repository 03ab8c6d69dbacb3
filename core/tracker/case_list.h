// The case list column: search, side filter, sort, and one row per case with
// its readiness bar, next-date countdown and the current module's figure.
#pragma once

#include <string>
#include <vector>

#include "store/records.h"
#include "ui/html.h"
#include "ui/view_state.h"

namespace dw {

// `sorted`: the cases to show, filtered by side and search, in the chosen
// order; cases that compare equal keep their stored order.
std::vector<const Case*> sorted(const PracticeData& data, const ViewState& state);

// The list's tools: search field, side switch and sort menu.
Html listTools(const ViewState& state);

// `renderList`'s body: the court diary, the count line and the rows.
Html listBody(const PracticeData& data, const ViewState& state);

// The countdown to a case's next date: "No date", "2d overdue", "Today",
// "in 9d"; `alarm` when a date is set and it is 3 days away or less.
struct Countdown {
  std::string text;
  bool alarm = false;
};
Countdown listCountdown(const Case& c);

// The row's figure for the current module: readiness (`pct`, the case's
// score), documents or money.
std::string moduleFigure(const Case& c, const std::string& mod, int pct);

}  // namespace dw
