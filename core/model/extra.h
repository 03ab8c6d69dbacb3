// Extra: the fields of a saved record that this version does not know, or
// whose value it could not read, kept in their original order and written
// back unchanged.
#pragma once

#include <nlohmann/json.hpp>

namespace dw {

using Extra = nlohmann::ordered_json;

}  // namespace dw
