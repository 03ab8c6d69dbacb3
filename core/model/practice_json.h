// PracticeData to and from the JSON text of cases.json.
//
// Reading is forgiving: a field whose value has the wrong type is kept, as
// found, in the record's Extra and the field takes its default; unknown
// fields are kept the same way; an entry of a list or map that is not a
// record (a number among the cases, a text among a case's marks) is kept in
// the record's StrayEntries while every good entry beside it loads. Writing
// puts all of it back in its place, so a file written by another program
// survives a load and a save with nothing lost. Only a text
// that is not JSON, or whose top level is not an object with a `cases` list,
// is refused, with a message saying why.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"
#include "model/records.h"

namespace dw {

Result<PracticeData> parsePractice(std::string_view text);

// Compact JSON text, as saved in cases.json.
std::string practiceJson(const PracticeData& data);

}  // namespace dw
