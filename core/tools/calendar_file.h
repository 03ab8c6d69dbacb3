// Court dates as an iCalendar file: one all-day event per case with a
// reminder the day before. The text is fixed line by line so calendar
// programs update an event rather than add another when it is exported again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace dw {

// `icsEsc`: a text as a calendar property value: backslashes doubled, ";" and
// "," escaped, each line break (CR LF, CR or LF) written as the two
// characters "\n".
std::string icsEsc(std::string_view text);

// `icsFor`: the calendar text for `cases` (each with a court date), lines
// joined by CR LF, none after the last; `stampMs` is the moment written as
// every event's DTSTAMP.
std::string icsFor(const std::vector<const Case*>& cases, int64_t stampMs);

// The cases of `cases` whose court date is today or later, in the order given.
std::vector<const Case*> upcomingCourtDates(const std::vector<const Case*>& cases);

// "court-date-<slug>.ics": the suit number, or the internal reference when
// there is none, with each run of characters other than ASCII letters and
// digits written as one "-".
std::string courtDateFileName(const Case& c);

}  // namespace dw
