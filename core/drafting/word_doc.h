// The Word-compatible file of a draft: HTML text that Word opens as a
// document (saved as "<title>.doc"), in
// Times New Roman 12 pt, table cells ruled, the parties table without
// rules and the placeholders still shaded.
#pragma once

#include <string>
#include <string_view>

#include "base/html.h"

namespace dw {

// `wordDoc`: the file's text, in one line, with no document type line and
// no XML declaration.
std::string wordDoc(std::string_view title, const Html& draft);

}  // namespace dw
