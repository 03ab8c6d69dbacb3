// The Word-compatible file of a draft: HTML text that Word opens as a
// document (saved as "<title>.doc", content type application/msword), in
// Times New Roman 12 pt, table cells ruled, the parties table without
// rules and the placeholders still shaded.
#pragma once

#include <string>
#include <string_view>

#include "base/html.h"

namespace dw {

inline constexpr std::string_view kWordContentType = "application/msword";

// `wordDoc`: the file's text, in one line, with no document type line and
// no XML declaration.
std::string wordDoc(std::string_view title, const Html& draft);

}  // namespace dw
