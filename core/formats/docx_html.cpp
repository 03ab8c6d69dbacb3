// DocxDocument::html: the body of a .docx as HTML.
#include <algorithm>
#include <optional>
#include <vector>

#include "base/base64.h"
#include "base/plain_text.h"
#include "formats/docx_reader.h"
#include "formats/docx_walk.h"

namespace dw {

namespace {

// The type of a picture part a browser shows, by its extension; "" for
// formats it does not (EMF, WMF, TIFF) and for SVG, which may carry script.
std::string_view pictureType(std::string_view part) {
  // Without a dot rfind gives npos, and npos + 1 is 0, so the whole name is compared and matches
  // no type unless it equals an extension.
  std::string ext = lowerAscii(part.substr(part.rfind('.') + 1));
  if (ext == "png") return "image/png";
  if (ext == "jpg" || ext == "jpeg" || ext == "jpe") return "image/jpeg";
  if (ext == "gif") return "image/gif";
  if (ext == "bmp") return "image/bmp";
  if (ext == "webp") return "image/webp";
  return "";
}

// The first match in document order at any depth, or an empty node, which pugixml lets callers
// query without a check.
pugi::xml_node descendant(pugi::xml_node n, std::string_view local) {
  return n.find_node([&](pugi::xml_node d) { return localName(d) == local; });
}

// Opens the tags in table order and closes them in reverse, so bold italic text comes out as
// strong around em, properly nested.
void appendTags(std::string& out, const RunFormat& f, bool closing) {
  struct Tag {
    bool RunFormat::*on;
    const char* open;
    const char* close;
  };
  static constexpr Tag kTags[] = {
      {&RunFormat::bold, "<strong>", "</strong>"},  {&RunFormat::italic, "<em>", "</em>"},
      {&RunFormat::underline, "<u>", "</u>"},       {&RunFormat::strike, "<s>", "</s>"},
      {&RunFormat::superscript, "<sup>", "</sup>"}, {&RunFormat::subscript, "<sub>", "</sub>"}};
  constexpr size_t n = std::size(kTags);
  for (size_t i = 0; i < n; ++i) {
    const Tag& t = kTags[closing ? n - 1 - i : i];
    if (f.*t.on) out += closing ? t.close : t.open;
  }
}

// Open lists of one container, each with an open <li>, nested by level.
class Lists {
 public:
  // Starts a list item at `level`, counted from 0, and leaves it open for its content. Deeper
  // lists are closed first. A level may be skipped: level 2 with nothing open starts three lists,
  // each with its own item, since a nested list must sit inside an item.
  void item(int level, bool ordered, std::string& out) {
    size_t depth = static_cast<size_t>(level) + 1;
    while (open_.size() > depth) close(out);
    // A switch between numbers and bullets at the same level needs a new list, which the loop
    // below opens.
    if (open_.size() == depth && open_.back() != ordered) close(out);
    if (open_.size() == depth) {
      out += "</li><li>";
      return;
    }
    while (open_.size() < depth) {
      out += ordered ? "<ol><li>" : "<ul><li>";
      open_.push_back(ordered);
    }
  }
  void closeAll(std::string& out) {
    while (!open_.empty()) close(out);
  }

 private:
  void close(std::string& out) {
    out += open_.back() ? "</li></ol>" : "</li></ul>";
    open_.pop_back();
  }
  std::vector<bool> open_;  // true for <ol>
};

}  // namespace

// Converts the document body in one recursive pass. blocks writes paragraphs, headings, lists and
// tables, inlines writes the content of one paragraph, and table calls blocks again for each cell.
// The output is appended to one string, while a picture that cannot be read is noted in `failure_`
// and reported at the end.
class DocxHtml {
 public:
  explicit DocxHtml(DocxDocument& doc) : doc_(doc) {}

  // The body follows `lead` in the same string. Text and picture descriptions are escaped where
  // they are appended, so the finished string must not be escaped again.
  Result<Html> convert(Html lead) {
    std::string out = lead.release();
    blocks(childOf(doc_.body_->root(), "body"), out);
    if (!failure_) return failure_;
    return Html::trusted(std::move(out));
  }

 private:
  struct ListPlace {
    int level;
    bool ordered;
  };

  void blocks(pugi::xml_node container, std::string& out) {
    // Belongs to this container alone, so a list inside a table cell neither continues nor closes
    // one outside it.
    Lists lists;
    walkBlocks(container, [&](pugi::xml_node block) {
      if (localName(block) == "tbl") {
        lists.closeAll(out);
        table(block, out);
        return;
      }
      std::string content = inlines(block);
      int heading = headingOf(block);
      // A heading is never shown as a list item, even when it is numbered.
      auto list = heading ? std::nullopt : listOf(block);
      if (!list) lists.closeAll(out);
      // Empty paragraphs are dropped, but an empty list item stays, so the numbers after it do not
      // shift.
      if (content.empty() && !list) return;
      if (list) {
        lists.item(list->level, list->ordered, out);
        out += content;
      } else if (heading) {
        std::string level = std::to_string(heading);
        out += "<h" + level + ">" + content + "</h" + level + ">";
      } else {
        out += "<p>" + content + "</p>";
      }
    });
    lists.closeAll(out);
  }

  const DocxDocument::Style* styleOf(pugi::xml_node p) {
    std::string id = attrOf(childOf(childOf(p, "pPr"), "pStyle"), "val").value();
    auto it = doc_.styles_.find(id);
    return it == doc_.styles_.end() ? nullptr : &it->second;
  }

  // An outline level found by outlineHeading wins over the style, even if it is 0; the result 0
  // means no heading.
  int headingOf(pugi::xml_node p) {
    if (auto level = outlineHeading(p)) return *level;
    const auto* style = styleOf(p);
    return style ? style->heading : 0;
  }

  // Numbering set on the paragraph comes before that of its style. A numId of "0" turns numbering
  // off, and as it is not empty it also blocks the style's list.
  std::optional<ListPlace> listOf(pugi::xml_node p) {
    pugi::xml_node numPr = childOf(childOf(p, "pPr"), "numPr");
    const auto* style = styleOf(p);
    std::string numId = attrOf(childOf(numPr, "numId"), "val").value();
    if (numId.empty() && style) numId = style->numId;
    auto levels = doc_.numbering_.find(numId);
    if (numId.empty() || numId == "0" || levels == doc_.numbering_.end()) return std::nullopt;
    auto ilvl = attrOf(childOf(numPr, "ilvl"), "val");
    // Clamped to the nine levels, 0 to 8, that Word has; this also bounds the nesting that Lists
    // opens.
    int level = std::clamp(ilvl ? ilvl.as_int() : style ? style->listLevel : 0, 0, 8);
    auto found = levels->second.find(level);
    // A level without a definition counts as numbered.
    return ListPlace{level, found == levels->second.end() || !found->second.bullet};
  }

  // Tags stay open across pieces of the same format, so a bold word split over three runs gives
  // one strong element.
  std::string inlines(pugi::xml_node p) {
    std::string out;
    RunFormat open;
    auto setFormat = [&](const RunFormat& f) {
      if (f == open) return;
      // Everything open is closed before the new set is opened, even tags common to both. Closing
      // only the changed ones could cross tags, as when bold ends and italic goes on.
      appendTags(out, open, true);
      appendTags(out, f, false);
      open = f;
    };
    walkInlines(p, [&](const Inline& piece) {
      switch (piece.kind) {
        case Inline::text:
          setFormat(piece.format);
          appendEscaped(out, piece.chars);
          break;
        case Inline::tab:
          setFormat(piece.format);
          out += '\t';
          break;
        case Inline::lineBreak:
          setFormat(piece.format);
          out += "<br>";
          break;
        case Inline::picture:
          setFormat(piece.format);
          out += picture(piece.node);
          break;
      }
    });
    // Closes what is still open, so the caller can wrap the result in its own element.
    setFormat({});
    return out;
  }

  std::string picture(pugi::xml_node drawing) {
    // Newer drawings name the picture in a `blip`, older VML ones in an `imagedata`; both hold a
    // relationship id.
    pugi::xml_node blip = descendant(drawing, "blip");
    std::string id = blip ? attrOf(blip, "embed").value()
                          : attrOf(descendant(drawing, "imagedata"), "id").value();
    auto rel = doc_.rels_.find(id);
    // A linked picture lies outside the package and is left out.
    if (rel == doc_.rels_.end() || rel->second.external) return "";
    std::string_view type = pictureType(rel->second.target);
    if (type.empty() || !doc_.package_.has(rel->second.target)) return "";
    auto bytes = doc_.package_.read(rel->second.target);
    // Unlike a missing or unsupported picture, one that is there but cannot be read fails the
    // whole conversion.
    if (!bytes) {
      failure_ = bytes.status();
      return "";
    }
    std::string out = "<img src=\"data:" + std::string(type) + ";base64," + base64(*bytes) + "\"";
    pugi::xml_node extent = descendant(drawing, "extent");
    // Sizes are in EMU, 914400 to the inch; at 96 pixels to the inch that is 9525 per pixel, so
    // 1905000 gives 200. Without two positive sizes the attributes are left out.
    if (long long cx = attrOf(extent, "cx").as_llong(), cy = attrOf(extent, "cy").as_llong();
        cx > 0 && cy > 0)
      out += " width=\"" + std::to_string(cx / 9525) + "\" height=\"" + std::to_string(cy / 9525) +
             "\"";
    out += " alt=\"" + esc(attrOf(descendant(drawing, "docPr"), "descr").value()) + "\">";
    return out;
  }

  struct Cell {
    pugi::xml_node node;
    // `column` is the place in the table's grid, not the index in the row; the two differ after a
    // wide cell or a skipped column.
    int column = 0, span = 1, rowspan = 1;
    bool continues = false;  // a merged cell below the one that shows
  };

  // Collects the rows first and writes them afterwards, because a cell's rowspan depends on the
  // rows below it.
  void table(pugi::xml_node tbl, std::string& out) {
    std::vector<std::vector<Cell>> rows;
    size_t headerRows = 0;
    for (auto tr : tbl.children()) {
      if (localName(tr) != "tr") continue;
      pugi::xml_node trPr = childOf(tr, "trPr");
      // Counts only header rows at the top: once a plain row has been added the two numbers differ
      // for good, and a later row marked as header stays in the body.
      if (headerRows == rows.size() && isOn(childOf(trPr, "tblHeader"))) ++headerRows;
      auto& row = rows.emplace_back();
      // A row may start some grid columns in; counting them keeps its cells in line with the rows
      // above. A missing value reads as 0.
      int column = attrOf(childOf(trPr, "gridBefore"), "val").as_int();
      for (auto tc : tr.children()) {
        if (localName(tc) != "tc") continue;
        pugi::xml_node tcPr = childOf(tc, "tcPr");
        pugi::xml_node vMerge = childOf(tcPr, "vMerge");
        int span = std::max(1, attrOf(childOf(tcPr, "gridSpan"), "val").as_int());
        std::string_view merge = attrOf(vMerge, "val").value();
        // A `vMerge` without a value continues the merge above; only "restart" begins a new one.
        row.push_back({tc, column, span, 1, vMerge && merge != "restart"});
        column += span;
      }
    }
    spanRows(rows);
    out += "<table>";
    for (size_t r = 0; r < rows.size(); ++r) {
      if (r == 0) out += headerRows ? "<thead>" : "<tbody>";
      // With no header rows the body was already opened at row 0, hence the check on `r`.
      if (r == headerRows && r > 0) out += "</thead><tbody>";
      bool head = r < headerRows;
      out += "<tr>";
      for (const auto& cell : rows[r]) {
        // The cell above covers this place through its rowspan, so writing it would push the row's
        // other cells to the right.
        if (cell.continues) continue;
        out += head ? "<th" : "<td";
        if (cell.span > 1) out += " colspan=\"" + std::to_string(cell.span) + "\"";
        if (cell.rowspan > 1) out += " rowspan=\"" + std::to_string(cell.rowspan) + "\"";
        out += ">";
        blocks(cell.node, out);
        out += head ? "</th>" : "</td>";
      }
      out += "</tr>";
    }
    // When all rows are header rows no body was ever opened, so the head is closed instead.
    if (!rows.empty()) out += headerRows == rows.size() ? "</thead>" : "</tbody>";
    out += "</table>";
  }

  // A cell that starts a vertical merge spans the continuing cells below it.
  static void spanRows(std::vector<std::vector<Cell>>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (auto& cell : rows[r]) {
        if (cell.continues) continue;
        for (size_t below = r + 1; below < rows.size(); ++below) {
          auto& next = rows[below];
          // Matched by grid column: below a cell of span 2, the next cell is index 1 but column 2.
          // The span ends at the first row with no continuing cell there.
          auto it = std::find_if(next.begin(), next.end(),
                                 [&](const Cell& c) { return c.column == cell.column; });
          if (it == next.end() || !it->continues) break;
          ++cell.rowspan;
        }
      }
  }

  DocxDocument& doc_;
  // Stays ok until a picture fails; the walk goes on, but convert then returns this instead of the
  // HTML.
  Status failure_ = Status::ok();
};

Result<Html> DocxDocument::html(Html lead) {
  return DocxHtml(*this).convert(std::move(lead));
}

}  // namespace dw
