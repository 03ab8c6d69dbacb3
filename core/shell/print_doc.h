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
#include <vector>

#include "base/html.h"
#include "base/page_stamps.h"

namespace dw {

// A box on a page, in fractions of the page's width and height from its top
// left: a word a search found.
struct PageMark {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PageMark&) const = default;
};

// A page shown as its picture (a stored PDF's page), in place of poured HTML.
struct PagePicture {
  std::string src;               // where the page fetches it
  double width = 0, height = 0;  // the page's size, in any unit
  std::vector<PageMark> marks;
};

struct PrintDoc {
  std::string title;  // the viewer's bar, and the footer
  Html html;
  // When given, the document's pages as pictures, one a page, instead of
  // `html`.
  std::vector<PagePicture> pictures;
  // The page (from 1) to bring into view, else the first word marked.
  int at = 0;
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
