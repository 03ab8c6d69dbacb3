// Walking the XML of a Word body: block content (paragraphs and tables, seen
// through content controls and tracked insertions) and the pieces of one
// paragraph (text with its run format, tabs, breaks, pictures). Deleted
// text, field instructions, text boxes and property elements are skipped.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "formats/zip_package.h"

namespace dw {

// A toggle property such as <w:b/>: on unless its val is "0", "false" or "off".
bool isOn(pugi::xml_node property);

// The heading level 1-6 that an element's <w:pPr><w:outlineLvl> gives (0 for
// the body-text levels), or nothing when it has none.
std::optional<int> outlineHeading(pugi::xml_node paragraphOrStyle);

struct RunFormat {
  bool bold = false, italic = false, underline = false, strike = false;
  bool superscript = false, subscript = false;
  bool operator==(const RunFormat&) const = default;
};

struct Inline {
  enum Kind { text, tab, lineBreak, picture } kind = text;
  std::string_view chars;  // for text
  RunFormat format;
  pugi::xml_node node;  // for picture: the w:drawing or w:pict element
};

// Calls `visit` for every paragraph ("p") and table ("tbl") in `container`
// (a body, a table cell), in order.
void walkBlocks(pugi::xml_node container, const std::function<void(pugi::xml_node)>& visit);

// Calls `visit` for every piece of a paragraph, in order.
void walkInlines(pugi::xml_node paragraph, const std::function<void(const Inline&)>& visit);

}  // namespace dw
