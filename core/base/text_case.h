// Letter case of user text, Unicode-aware (ICU): search and sign-in compare
// lower case; printed bundles set names in upper case.
#pragma once

#include <string>
#include <string_view>

namespace dw {

std::string lowerText(std::string_view text);
std::string upperText(std::string_view text);

}  // namespace dw
