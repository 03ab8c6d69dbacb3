/*
 * Turns the upcoming court dates of the given cases into a calendar download, or into a notice
 * without a download.
 */
#include "shell/calendar_export.h"

#include "base/clock.h"
#include "tools/calendar_file.h"

namespace dw {

Reply exportDiary(const std::vector<const Case*>& cases, std::string fileName) {
  Reply r;
  auto upcoming = upcomingCourtDates(cases);
  if (upcoming.empty()) {
    r.toast = kNoUpcomingDates;
    return r;
  }
  r.download = Download{std::move(fileName), icsFor(upcoming, nowMs()), ""};
  return r;
}

}  // namespace dw
