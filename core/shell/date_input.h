// The date field of every form: typed day first (DD/MM/YYYY, or with the
// month's name), showing its date as the rest of the screen does
// ("2 Mar 2026"), and empty when there is none, whatever the locale of the
// browser or the window. The actions read it with typedDateValue.
#pragma once

#include <string_view>

#include "base/html.h"

namespace dw {

// `attrs`: the input's other attributes (id, name, data-*, aria-*,
// required). `date`: as saved ("YYYY-MM-DD"), or what was typed when it
// was refused.
Html dateInput(const Html& attrs, std::string_view date);

}  // namespace dw
