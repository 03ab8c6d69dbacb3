// A draft as it comes back from the editor: markup the user shaped, so
// untrusted. Before it is stored, shown or printed it is rebuilt from an
// allow-list: formatting elements only (paragraphs, line breaks, bold,
// italic, underline, headings, lists, tables, spans and divs), with only
// the attributes class (the placeholder and parties-table classes), a style
// limited to alignment, emphasis and spacing, and colspan/rowspan. Scripts,
// styles, embedded content and their text are dropped; any other element
// is dropped and its text kept; every tag is closed, so the draft cannot
// close an element around it.
#pragma once

#include <string_view>

#include "base/html.h"

namespace dw {

struct CleanDraft {
  Html html;
  int fills = 0;  // placeholder elements (class "fill") left in the draft
};

CleanDraft cleanDraft(std::string_view markup);

}  // namespace dw
