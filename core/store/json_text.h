// Writing JSON text quickly and exactly as JSON.stringify would: compact,
// strings escaped minimally (UTF-8 kept as is), whole numbers without a
// fraction. Used for the data file, where nlohmann's dump is too slow for a
// large practice, and for values kept in Extra.
#pragma once

#include <string>
#include <string_view>

#include "store/extra.h"

namespace dw {

void appendJsonString(std::string& out, std::string_view s);
void appendJsonValue(std::string& out, const Extra& value);

// Replaces every invalid UTF-8 sequence with U+FFFD, as a UTF-8 text decoder
// does, so one stray byte cannot make a whole data file unreadable.
std::string sanitiseUtf8(std::string_view text);

}  // namespace dw
