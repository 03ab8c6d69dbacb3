// A date as a person in Lagos types it: day first. "2/3/2026",
// "02/03/2026", "02.03.26" and "2-3-2026" are 2 March 2026; so are
// "2 Mar 2026", "2nd March 2026" and "March 2, 2026", which name the month;
// and "2026-03-02", the form dates are saved in. Never month first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"

namespace dw {

// The day `text` names, or nullopt when it names none (a day past the
// month's end included). A two-digit year is in this century.
std::optional<CivilDate> parseTypedDate(std::string_view text);

// A date field's text as saved: "YYYY-MM-DD" when it names a day, "" when
// blank, else the text as typed (trimmed), for the form to refuse.
std::string typedDateValue(std::string_view text);

// A saved date as a date field shows it: "2 Mar 2026", as the rest of the
// screen does; "" and anything that is not a date as they are.
std::string dateFieldText(std::string_view date);

}  // namespace dw
