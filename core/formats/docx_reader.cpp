/*
 * Opens a Word package and loads what reading its body needs, keeping only the body's XML tree in
 * memory. Styles and numbering are reduced to maps keyed by the ids that paragraphs refer to. Raw
 * text comes from a recursive walk over blocks and their inlines, which uses the kept tree and
 * none of the maps. A failure while loading ends the opening with that status, so a document is
 * handed out only when complete.
 */
#include "formats/docx_reader.h"

#include "base/plain_text.h"
#include "formats/docx_walk.h"
#include "formats/read_limits.h"

namespace dw {

namespace {

// A style's heading level: its outline level, else its name ("heading 2").
int headingLevelOf(pugi::xml_node style, std::string_view styleName) {
  // A body-text outline level gives 0, which still counts as an answer, so a style named "heading
  // 2" with such a level is no heading.
  if (auto level = outlineHeading(style)) return *level;
  std::string name = lowerAscii(styleName);
  if (name == "title") return 1;
  if (name.size() == 9 && name.starts_with("heading ") && name[8] >= '1' && name[8] <= '6')
    return name[8] - '0';
  return 0;
}

// Each cell is a container like the body, so tables inside cells are reached by recursion. The
// size is tested before a block starts, so the text can pass `enough`, but no paragraph is cut
// short.
void appendRawText(pugi::xml_node container, std::string& out, size_t enough) {
  walkBlocks(container, [&](pugi::xml_node block) {
    if (out.size() >= enough) return;
    if (localName(block) == "tbl") {
      for (auto row : block.children())
        if (localName(row) == "tr")
          for (auto cell : row.children())
            if (localName(cell) == "tc") appendRawText(cell, out, enough);
      return;
    }
    walkInlines(block, [&](const Inline& piece) {
      if (piece.kind == Inline::text) out += piece.chars;
      if (piece.kind == Inline::tab) out += '\t';
      if (piece.kind == Inline::lineBreak) out += '\n';
    });
    out += "\n\n";
  });
}

}  // namespace

Result<DocxDocument> DocxDocument::open(std::string_view file, std::string_view bytes) {
  auto package = ZipPackage::open(file, bytes, OfficeKind::word);
  if (!package) return package.status();
  std::string bodyPart = package->mainPart("word/document.xml");
  if (!package->has(bodyPart))
    return unreadable(file, "it is damaged or is not a valid Word (.docx) file");
  // Styles and numbering first, each let go once read: only the body's tree
  // is held with the document.
  DocxDocument doc(std::move(*package));
  if (auto s = doc.readStyles(); !s) return s;
  if (auto s = doc.readNumbering(); !s) return s;
  auto body = doc.package_.xml(bodyPart);
  if (!body) return body.status();
  doc.body_ = std::move(*body);
  // Moved only now, as reading the body's XML above still needed the name.
  doc.bodyPart_ = std::move(bodyPart);
  auto rels = doc.package_.relationships(doc.bodyPart_);
  if (!rels) return rels.status();
  doc.rels_ = std::move(*rels);
  return doc;
}

Status DocxDocument::readStyles() {
  if (!package_.has("word/styles.xml")) return Status::ok();
  auto x = package_.xml("word/styles.xml");
  if (!x) return x.status();
  for (auto s : (*x)->root().children()) {
    if (localName(s) != "style") continue;
    Style style;
    style.heading = headingLevelOf(s, attrOf(childOf(s, "name"), "val").value());
    pugi::xml_node numPr = childOf(childOf(s, "pPr"), "numPr");
    style.numId = attrOf(childOf(numPr, "numId"), "val").value();
    style.listLevel = attrOf(childOf(numPr, "ilvl"), "val").as_int();
    // The strings are copies, since the tree is freed on return. A repeated style id keeps the
    // last style.
    styles_[attrOf(s, "styleId").value()] = std::move(style);
  }
  return Status::ok();
}

Status DocxDocument::readNumbering() {
  if (!package_.has("word/numbering.xml")) return Status::ok();
  auto x = package_.xml("word/numbering.xml");
  if (!x) return x.status();
  std::map<std::string, std::map<int, ListLevel>> abstract;
  for (auto a : (*x)->root().children()) {
    if (localName(a) != "abstractNum") continue;
    auto& levels = abstract[attrOf(a, "abstractNumId").value()];
    for (auto lvl : a.children())
      if (localName(lvl) == "lvl")
        levels[attrOf(lvl, "ilvl").as_int()].bullet =
            std::string_view(attrOf(childOf(lvl, "numFmt"), "val").value()) == "bullet";
  }
  // A second pass, so that a num finds its abstractNum wherever that stands in the part. A num
  // naming an unknown one gets an empty set of levels.
  for (auto n : (*x)->root().children())
    if (localName(n) == "num")
      numbering_[attrOf(n, "numId").value()] =
          abstract[attrOf(childOf(n, "abstractNumId"), "val").value()];
  return Status::ok();
}

std::string DocxDocument::rawText(size_t enough) const {
  std::string out;
  appendRawText(childOf(body_->root(), "body"), out, enough);
  return out;
}

}  // namespace dw
