// The parties of a case name: the pieces between its separators, a "v" or
// "vs" in any letter case with an optional full stop, with white space on
// both sides ("Ade Bola v. Eko Ltd", "A vs B", "A V B"). A capital "V." can
// also be a middle initial ("Victor V. Okafor v. Eko Ltd"): it separates
// only where nothing else in the name does.
#pragma once

#include <string_view>
#include <vector>

namespace dw {

// The pieces in order, each as it stands in the name (not trimmed beyond the
// separators); the whole name, as one piece, when it has no separator.
std::vector<std::string_view> versusParts(std::string_view name);

}  // namespace dw
