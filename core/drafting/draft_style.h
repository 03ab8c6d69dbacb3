// The inline style a draft may keep: alignment, emphasis, spacing and
// indentation, in plain words and numbers only, so that nothing in it can
// load or run anything, and every length within the page, so that nothing
// is moved off it.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// The kept declarations of a style attribute's value as it stands in the
// markup (entity references such as &quot; read as the characters they
// stand for), joined by ";"; empty when none is kept.
std::string keptStyle(std::string_view attributeValue);

}  // namespace dw
