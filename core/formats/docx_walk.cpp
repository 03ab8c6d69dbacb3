/*
 * Turns the nested XML of a document body into two flat sequences, blocks and the inlines of one
 * paragraph, each handed to a callback in file order. Both walks descend through wrapper elements,
 * but blocks go by a list of names to enter and inlines by a list to leave out. A table is handed
 * over whole, so a caller wanting its cells starts a new block walk in each.
 */
#include "formats/docx_walk.h"

namespace dw {

// A missing element is off, while one with no val reads as an empty string and is on.
bool isOn(pugi::xml_node property) {
  if (!property) return false;
  std::string_view v = attrOf(property, "val").value();
  return v != "0" && v != "false" && v != "off";
}

std::optional<int> outlineHeading(pugi::xml_node paragraphOrStyle) {
  auto outline = attrOf(childOf(childOf(paragraphOrStyle, "pPr"), "outlineLvl"), "val");
  if (!outline) return std::nullopt;
  int level = outline.as_int() + 1;
  // Stored levels count from 0: 0 gives 1, 5 gives 6, and 9 gives 10, which becomes 0.
  return level >= 1 && level <= 6 ? level : 0;
}

namespace {

// Property elements (pPr, rPr, sdtPr, ...), deleted text, and drawing
// alternatives (text boxes and shapes, left out).
bool isSkipped(std::string_view name) {
  return name.ends_with("Pr") || name == "del" || name == "moveFrom" || name == "AlternateContent";
}

RunFormat formatOf(pugi::xml_node run) {
  pugi::xml_node pr = childOf(run, "rPr");
  RunFormat f;
  if (!pr) return f;
  f.bold = isOn(childOf(pr, "b"));
  f.italic = isOn(childOf(pr, "i"));
  f.strike = isOn(childOf(pr, "strike")) || isOn(childOf(pr, "dstrike"));
  pugi::xml_node u = childOf(pr, "u");
  f.underline = u && std::string_view(attrOf(u, "val").value()) != "none";
  std::string_view align = attrOf(childOf(pr, "vertAlign"), "val").value();
  f.superscript = align == "superscript";
  f.subscript = align == "subscript";
  return f;
}

// The run's format is read once and given with every piece. Text from a "t" element is a view into
// the XML tree, so a visitor that keeps it must copy it or keep the tree.
void walkRun(pugi::xml_node run, const std::function<void(const Inline&)>& visit) {
  RunFormat format = formatOf(run);
  for (auto c : run.children()) {
    std::string_view name = localName(c);
    if (name == "t") {
      visit({Inline::text, c.text().get(), format, {}});
    } else if (name == "tab") {
      visit({Inline::tab, {}, format, {}});
    } else if (name == "br" || name == "cr") {
      std::string_view type = attrOf(c, "type").value();
      if (type != "page" && type != "column") visit({Inline::lineBreak, {}, format, {}});
    } else if (name == "noBreakHyphen") {
      visit({Inline::text, "-", format, {}});
    } else if (name == "drawing" || name == "pict") {
      visit({Inline::picture, {}, format, c});
    }
  }
}

void walkContent(pugi::xml_node n, const std::function<void(const Inline&)>& visit) {
  for (auto c : n.children()) {
    std::string_view name = localName(c);
    if (isSkipped(name)) continue;
    // Runs end the descent, so text nested in a drawing is not taken for the paragraph's own.
    if (name == "r")
      walkRun(c, visit);
    else
      walkContent(c, visit);  // hyperlinks, insertions, fields, content controls, smart tags
  }
}

}  // namespace

void walkBlocks(pugi::xml_node container, const std::function<void(pugi::xml_node)>& visit) {
  for (auto c : container.children()) {
    std::string_view name = localName(c);
    if (name == "p" || name == "tbl")
      visit(c);
    else if (name == "sdt" || name == "sdtContent" || name == "ins" || name == "customXml" ||
             name == "moveTo")
      walkBlocks(c, visit);
  }
}

void walkInlines(pugi::xml_node paragraph, const std::function<void(const Inline&)>& visit) {
  walkContent(paragraph, visit);
}

}  // namespace dw
