/*
 * Reads an .xlsx package into a Workbook. The workbook part and its relationships come first,
 * since they locate the shared strings, the styles and each worksheet. Strings and styles are
 * loaded before the sheets because cells refer to both by index. SheetReader turns each cell into
 * a value, and SheetGrid gathers these into a sheet. The first part that fails to read ends the
 * whole file with its error.
 */
#include "documents/xlsx_reader.h"

#include <charconv>
#include <cmath>
#include <map>

#include "documents/number_format.h"
#include "documents/read_limits.h"
#include "documents/zip_package.h"

namespace dw {

namespace {

// The two lists run in parallel, both indexed by a cell's `s` attribute.
struct Styles {
  std::vector<std::string> codes;  // number format code per cell style (xf) index
  std::vector<bool> dates;         // whether that code shows a date
};

// The usual locations, used unless the workbook's relationships name others.
struct Parts {
  std::string sharedStrings = "xl/sharedStrings.xml";
  std::string styles = "xl/styles.xml";
};

// The text of a string item: its <t>, or its rich-text runs' <t>s, leaving
// out phonetic guides.
std::string stringItem(pugi::xml_node si) {
  std::string out;
  for (auto c : si.children()) {
    std::string_view name = localName(c);
    if (name == "t") out += c.text().get();
    if (name == "r") out += childOf(c, "t").text().get();
  }
  return out;
}

// Cells refer to strings by position, so an item with no text still takes its place in the list. A
// package without this part gives an empty list, not an error.
Result<std::vector<std::string>> readSharedStrings(ZipPackage& package, const std::string& part) {
  std::vector<std::string> strings;
  if (!package.has(part)) return strings;
  auto x = package.xml(part);
  if (!x) return x.status();
  for (auto si : (*x)->root().children())
    if (localName(si) == "si") strings.push_back(stringItem(si));
  return strings;
}

Result<Styles> readStyles(ZipPackage& package, const std::string& part) {
  Styles styles;
  if (!package.has(part)) return styles;
  auto x = package.xml(part);
  if (!x) return x.status();
  // Custom formats are gathered first, as a style names its format only by id; an id not among
  // them is looked up in the built-in ones.
  std::map<int, std::string> custom;
  for (auto f : childOf((*x)->root(), "numFmts").children())
    custom[attrOf(f, "numFmtId").as_int()] = attrOf(f, "formatCode").value();
  for (auto xf : childOf((*x)->root(), "cellXfs").children()) {
    // Only xf elements count towards the style index; anything else here would shift the styles
    // after it.
    if (localName(xf) != "xf") continue;
    int id = attrOf(xf, "numFmtId").as_int();
    auto it = custom.find(id);
    std::string code = it != custom.end() ? it->second : std::string(builtinFormat(id));
    styles.dates.push_back(isDateFormat(code));
    styles.codes.push_back(std::move(code));
  }
  return styles;
}

// "BC12" -> row 11, column 54; false when it is no cell reference.
bool parseRef(std::string_view ref, size_t& row, size_t& column) {
  // Letters are base 26 digits with A as 1: "BC" is 2 * 26 + 3 = 55, so column 54 from zero. The
  // bounds are the format's 1048576 rows and 16384 columns. `row` and `column` are written only on
  // success, and readSheet relies on that to keep its own position when a reference is bad.
  size_t i = 0, col = 0;
  for (; i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
    col = col * 26 + (ref[i] - 'A' + 1);
  unsigned long r = 0;
  auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  if (i == 0 || ec != std::errc() || end != ref.data() + ref.size() || r == 0 || r > 1048576 ||
      col > 16384)
    return false;
  row = r - 1;
  column = col - 1;
  return true;
}

// The whole text must be a finite number: "", "12a" and "inf" all give nothing.
std::optional<double> number(std::string_view text) {
  double x;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(x))
    return std::nullopt;
  return x;
}

// "2026-03-02" or "2026-03-02T10:30:00" of a cell of type d.
CellValue isoCell(std::string_view text) {
  // The first ten characters are the date and the eleventh is the separator, so a time starts at
  // index 11. Text with no valid date is kept as it stands.
  auto date = parseIsoDate(text.substr(0, 10));
  if (!date) return std::string(text);
  return DateTime{*date, text.size() > 11 ? timeOfDay(text.substr(11)) : 0};
}

class SheetReader {
 public:
  // Keeps references to the strings and styles, so both must outlive the reader; readXlsx holds
  // them until the last sheet is read.
  SheetReader(const std::vector<std::string>& strings, const Styles& styles, bool date1904)
      : strings_(strings), styles_(styles), date1904_(date1904) {}

  CellValue value(pugi::xml_node c) const {
    std::string_view type = attrOf(c, "t").value();
    std::string_view v = childOf(c, "v").text().get();
    if (type == "inlineStr") return stringItem(childOf(c, "is"));
    // The value is an index into the shared strings. A bad or out-of-range index gives an empty
    // string, which SheetGrid::set then drops.
    if (type == "s") {
      auto index = number(v);
      return index && *index >= 0 && *index < strings_.size()
                 ? strings_[static_cast<size_t>(*index)]
                 : std::string();
    }
    // Formula text and error values such as "#N/A" are both kept as text.
    if (type == "str" || type == "e") return std::string(v);
    if (type == "b") return v == "1" || v == "true";
    if (type == "d") return isoCell(v);
    auto x = number(v);
    // No value, or one that is not a number, makes an empty cell, so a cell with only a style adds
    // nothing to the grid.
    if (!x) return std::monostate{};
    uint32_t style = attrOf(c, "s").as_uint();
    // Dates are stored as plain numbers, and only the cell's style tells them apart. A number
    // outside the range, or with an unknown style, stays a number.
    if (style < styles_.dates.size() && styles_.dates[style] && *x >= 0 && *x < 2958466)
      return excelDate(*x, date1904_);
    return *x;
  }

 private:
  const std::vector<std::string>& strings_;
  const Styles& styles_;
  bool date1904_;
};

Result<Sheet> readSheet(std::string_view file, std::string name, const XmlPart& part,
                        const SheetReader& reader, const std::vector<std::string>& formatCodes) {
  SheetGrid grid(file, std::move(name));
  pugi::xml_node root = part.root();
  size_t nextRow = 0;
  for (auto row : childOf(root, "sheetData").children()) {
    if (localName(row) != "row") continue;
    unsigned number = attrOf(row, "r").as_uint();
    // Row numbers are optional and count from 1. A row without a usable one follows the row before
    // it: after r="5" (index 4) the next is index 5.
    size_t r = number >= 1 && number <= 1048576 ? number - 1 : nextRow, column = 0;
    nextRow = r + 1;
    for (auto c : row.children()) {
      if (localName(c) != "c") continue;
      size_t cr = r, cc = column;
      // A cell's own reference overrides the running position, and the count goes on from there:
      // after C1, a cell without a reference falls in column 3, which is D.
      if (auto ref = attrOf(c, "r")) parseRef(ref.value(), cr, cc);
      column = cc + 1;
      if (auto s = grid.set(cr, cc, reader.value(c), attrOf(c, "s").as_uint()); !s) return s;
    }
  }
  for (auto m : childOf(root, "mergeCells").children()) {
    std::string_view ref = attrOf(m, "ref").value();
    size_t colon = ref.find(':'), r0, c0, r1, c1;
    // A reference without a colon covers a single cell, so there is nothing to merge.
    if (colon != std::string_view::npos && parseRef(ref.substr(0, colon), r0, c0) &&
        parseRef(ref.substr(colon + 1), r1, c1))
      grid.merge(r0, c0, r1, c1);
  }
  // Each sheet receives its own copy of the workbook's format codes, so its format indexes can be
  // resolved without the workbook.
  return grid.finish(formatCodes);
}

}  // namespace

Result<Workbook> readXlsx(std::string_view file, std::string_view bytes) {
  auto package = ZipPackage::open(file, bytes, "Excel (.xlsx)");
  if (!package) return package.status();
  std::string bookPart = package->mainPart("xl/workbook.xml");
  if (!package->has(bookPart))
    return unreadable(file, "it is damaged or is not a valid Excel (.xlsx) file");
  auto book = package->xml(bookPart);
  if (!book) return book.status();
  auto rels = package->relationships(bookPart);
  if (!rels) return rels.status();

  Parts parts;
  for (const auto& [id, rel] : *rels) {
    if (rel.type == "sharedStrings") parts.sharedStrings = rel.target;
    if (rel.type == "styles") parts.styles = rel.target;
  }
  auto strings = readSharedStrings(*package, parts.sharedStrings);
  if (!strings) return strings.status();
  auto styles = readStyles(*package, parts.styles);
  if (!styles) return styles.status();
  pugi::xml_node root = (*book)->root();
  // The workbook chooses between two date systems, starting in 1900 or 1904. The same serial
  // number means days about four years apart in them, so this must be known before any cell is
  // read.
  std::string_view system = attrOf(childOf(root, "workbookPr"), "date1904").value();
  bool date1904 = system == "1" || system == "true";
  SheetReader reader(*strings, *styles, date1904);

  Workbook workbook;
  for (auto s : childOf(root, "sheets").children()) {
    if (localName(s) != "sheet") continue;
    // Sheets are taken in the order the workbook lists them, and each is found through its
    // relationship id, not by a part name built from its position.
    auto rel = rels->find(attrOf(s, "id").value());
    if (rel == rels->end() || rel->second.type != "worksheet" || !package->has(rel->second.target))
      continue;  // chart sheets and dialog sheets hold no cells
    auto part = package->xml(rel->second.target);
    if (!part) return part.status();
    auto sheet = readSheet(file, attrOf(s, "name").value(), **part, reader, styles->codes);
    if (!sheet) return sheet.status();
    workbook.sheets.push_back(std::move(*sheet));
  }
  return workbook;
}

}  // namespace dw
