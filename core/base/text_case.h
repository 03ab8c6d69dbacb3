// Letter case of user text, Unicode-aware (ICU), for search and sign-in.
#pragma once

#include <string>
#include <string_view>

namespace dw {

std::string lowerText(std::string_view text);

}  // namespace dw
