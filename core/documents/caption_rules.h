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
CaseDetails parseDetails(std::string_view text);

}  // namespace dw
