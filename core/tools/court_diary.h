// The court diary: court dates of the coming week and those passed in the
// last 30 days that still await a new date.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace dw {

// The cases with a court date from 30 days ago to 7 days ahead, earliest
// first; cases of the same date keep their stored order.
std::vector<const Case*> diaryCases(const PracticeData& data);

// "Date passed", "Today", "Tomorrow" or "Mon 14 Dec".
std::string diaryWhen(const std::string& date);

}  // namespace dw
