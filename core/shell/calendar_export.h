// Court dates handed to the user as a calendar file: all upcoming dates from
// the court diary, or one case's from its workspace.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "shell/reply.h"

namespace dw {

inline constexpr const char* kNoUpcomingDates = "There are no upcoming court dates to add.";

// `exportDiary`: the upcoming court dates of `cases` as a file `fileName`
// to save, or the notice that there are none.
Reply exportDiary(const std::vector<const Case*>& cases, std::string fileName);

}  // namespace dw
