// A tab divider page: the tab's letter in a box and its title beneath.
#pragma once

#include <string_view>

#include "base/html.h"

namespace dw {

Html dividerHtml(std::string_view letter);

}  // namespace dw
