// The one-line JSON form of a file read by `dockwell inspect`:
//   {"file": "writ.pdf", "kind": "pdf", "pages": 30, "type": "Writ of summons",
//    "section": "A", "date": "2026-03-02", "fields": {"suit": "LD/1/GCM/2026"},
//    "ticks": {"plaintiff": ["com-0"], "defendant": []}}
// ("pages" for PDFs only; "fields" holds the details found, in the order
// name, suit, ref, judge, court, client, next, side), or for a file that
// could not be read {"file": "notes", "error": "<message>"}.
#pragma once

#include <string>
#include <string_view>

#include "documents/read_files.h"

namespace dw {

std::string readingJson(std::string_view file, const Result<ReadingResult>& result);

}  // namespace dw
