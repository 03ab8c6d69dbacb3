// PrintDoc: a document for the full-window viewer (an invoice, a receipt, a
// statement, a draft's preview). The page pours its HTML into A4 pages and
// fills each page's furniture from the stamps; "Print" then prints those
// pages alone. The texts are decided here; the page only puts the page's
// number for "{i}" and the count of pages for "{n}", and a brace for "{{"
// or "}}".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/html.h"
#include "base/page_stamps.h"

namespace dw {

struct PrintDoc {
  std::string title;  // the viewer's bar, and the footer
  Html html;
  PageStamps single;  // a document of one page
  PageStamps many;    // each page of a longer one
  // The action "Back to editing" sends; no such button without one.
  std::optional<std::string> backAction;
};

// A text put into a stamp as it is: its braces doubled, so a firm called
// "{i} Chambers" is never given a page number.
std::string stampText(std::string_view text);

// The viewer's stamps: the firm's name at the head, the page number beside
// it and "Page i of n" at the foot when there are several pages, else
// "Generated with Dockwell"; the title at the foot on the left.
PrintDoc viewerDoc(std::string title, Html html, const std::string& firm);

}  // namespace dw
