// Case details read from the text of a court process.
#pragma once

#include <string_view>

#include "documents/case_details.h"

namespace dw {

// `parseDetails`: first the labelled lines ("Suit No: LD/1/GCM/2026": a label
// of 2-30 letters, spaces, ".", "(" or ")", then ":", "-", "–" or "|", then a
// value of 2-160 characters to the end of the line); then, for the fields
// still missing, the caption patterns on the text with its whitespace
// flattened: suit number, division ("IN THE … JUDICIAL DIVISION", "HOLDEN AT
// …"), judge ("HON. JUSTICE …"), case name ("BETWEEN … CLAIMANT AND …
// DEFENDANT") and next date ("adjourned to …"). The first find of a field
// wins. Captions give only name, suit, court, judge and next.
//
// Text recognised on a scan (TextSource::scan) has the marks at its line
// ends dropped first, may give a bare suit number with letters for digits,
// and has the suit number's digits and the name's "v." mended (scan_mends.h).
enum class TextSource { typed, scan };
CaseDetails parseDetails(std::string_view text, TextSource source = TextSource::typed);

}  // namespace dw
