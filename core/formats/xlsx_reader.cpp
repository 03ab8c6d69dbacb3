/*
 * Turns the bytes of an .xlsx package into a Workbook. readXlsx finds the workbook part and its
 * relationships, loads the shared strings and the styles, and then takes the sheets one by one.
 * Strings and styles come first because cells refer to them by index. A sheet is streamed through
 * SheetCells, which gathers a cell's pieces, has SheetReader turn them into a value at the cell's
 * end and puts that into a SheetGrid. A part that fails to read ends the whole reading.
 */
#include "formats/xlsx_reader.h"

#include <charconv>
#include <cmath>
#include <map>

#include "formats/number_format.h"
#include "formats/read_limits.h"
#include "formats/xml_stream.h"
#include "formats/zip_package.h"

namespace dw {

namespace {

// The two lists run in step: readStyles adds to both for each <xf>, so one style index serves
// either.
struct Styles {
  std::vector<std::string> codes;  // number format code per cell style (xf) index
  std::vector<bool> dates;         // whether that code shows a date
};

struct Parts {
  std::string sharedStrings = "xl/sharedStrings.xml";
  std::string styles = "xl/styles.xml";
};

// The text of each string item (<si>): its <t>, or its rich-text runs'
// <t>s, leaving out phonetic guides (<rPh>).
class SharedStrings : public XmlHandler {
 public:
  std::vector<std::string> strings;

  Status start(const XmlTag& tag) override {
    std::string_view name = tag.name();
    if (name == "si") {
      item_.clear();
      inItem_ = true;
    }
    if (name == "rPh") ++phonetic_;
    if (name == "t") inText_ = inItem_ && !phonetic_;
    return Status::ok();
  }
  Status end(std::string_view name) override {
    if (name == "si" && inItem_) {
      // An item without text is stored too: cells refer to strings by position, so leaving one out
      // would shift the later ones.
      strings.push_back(item_);
      inItem_ = false;
    }
    if (name == "rPh" && phonetic_) --phonetic_;
    if (name == "t") inText_ = false;
    return Status::ok();
  }
  void text(std::string_view text) override {
    if (inText_) item_ += text;
  }

 private:
  std::string item_;
  bool inItem_ = false, inText_ = false;
  int phonetic_ = 0;
};

// Streams a part through `handler`: large parts are never held whole.
Status streamXml(ZipPackage& package, std::string_view file, const std::string& part,
                 XmlHandler& handler) {
  XmlStream xml(file, handler);
  auto feed = [&](std::string_view bytes) -> Result<bool> {
    if (auto s = xml.feed(bytes); !s) return s;
    return !xml.enough();
  };
  if (auto s = package.stream(part, feed); !s) return s;
  // Catches a document that stops before its root element closes; after an early stop it returns
  // ok.
  return xml.finish();
}

Result<std::vector<std::string>> readSharedStrings(ZipPackage& package, std::string_view file,
                                                   const std::string& part) {
  SharedStrings shared;
  // A missing part is no failure: the list stays empty, and a cell that refers to it reads as
  // empty text.
  if (!package.has(part)) return shared.strings;
  if (auto s = streamXml(package, file, part, shared); !s) return s;
  return std::move(shared.strings);
}

Result<Styles> readStyles(ZipPackage& package, const std::string& part) {
  Styles styles;
  if (!package.has(part)) return styles;
  auto x = package.xml(part);
  if (!x) return x.status();
  // Looked up before the built-in formats, so a code the file gives for an id wins over the
  // built-in one.
  std::map<int, std::string> custom;
  for (auto f : childOf((*x)->root(), "numFmts").children())
    custom[attrOf(f, "numFmtId").as_int()] = attrOf(f, "formatCode").value();
  for (auto xf : childOf((*x)->root(), "cellXfs").children()) {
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
  // Letters count in base 26 with A as 1: "BC" gives 2 * 26 + 3 = 55, returned zero-based as 54.
  // At most three are taken, so "ABCD1" fails when the D is read as a number.
  size_t i = 0, col = 0;
  for (; i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
    col = col * 26 + (ref[i] - 'A' + 1);
  unsigned long r = 0;
  auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  // The row must fill the rest of the text. XFD, column 16384, is the last one accepted. row and
  // column are written after these checks, so a caller's defaults survive a failure, which
  // startCell relies on.
  if (i == 0 || ec != std::errc() || end != ref.data() + ref.size() || r == 0 || r > 1048576 ||
      col > 16384)
    return false;
  row = r - 1;
  column = col - 1;
  return true;
}

std::optional<double> number(std::string_view text) {
  double x;
  // The whole text must be used up, so "12abc" gives nothing. from_chars does read "inf" and
  // "nan", hence the test for a finite value.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(x))
    return std::nullopt;
  return x;
}

// "2026-03-02" or "2026-03-02T10:30:00" of a cell of type d.
CellValue isoCell(std::string_view text) {
  auto date = parseIsoDate(text.substr(0, 10));
  if (!date) return std::string(text);
  return DateTime{*date, text.size() > 11 ? timeOfDay(text.substr(11)) : 0};
}

// Turns the raw pieces of a cell into its value. It keeps references to the strings and styles,
// which must outlive it; one reader serves the sheets in turn.
class SheetReader {
 public:
  SheetReader(const std::vector<std::string>& strings, const Styles& styles, bool date1904)
      : strings_(strings), styles_(styles), date1904_(date1904) {}

  // A cell's value from its type (t), style (s), value (<v>) and inline
  // string (<is>).
  CellValue value(std::string_view type, uint32_t style, std::string_view v,
                  std::string& inlineText) const {
    if (type == "inlineStr") return std::move(inlineText);
    if (type == "s") {
      auto index = number(v);
      // Checked as a double before the cast, which is undefined for a value out of range. An index
      // that is missing, negative or past the list gives empty text.
      return index && *index >= 0 && *index < strings_.size()
                 ? strings_[static_cast<size_t>(*index)]
                 : std::string();
    }
    if (type == "str" || type == "e") return std::string(v);
    if (type == "b") return v == "1" || v == "true";
    if (type == "d") return isoCell(v);
    auto x = number(v);
    // A cell with no <v>, or with one that is no number, is empty rather than 0.
    if (!x) return std::monostate{};
    // Under a date format, numbers from 0 up to but not including 2958466 become dates; others
    // stay numbers, as does a cell whose style is past the table.
    if (style < styles_.dates.size() && styles_.dates[style] && *x >= 0 && *x < 2958466)
      return excelDate(*x, date1904_);
    return *x;
  }

 private:
  const std::vector<std::string>& strings_;
  const Styles& styles_;
  bool date1904_;
};

// A number attribute's value, 0 when it has none ("12abc" reads 12).
uint32_t numberAttr(const XmlTag& tag, std::string_view name) {
  std::string text = tag.attr(name);
  uint32_t n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// The cells of a worksheet (<sheetData>: <row>s of <c>s) and its merged
// areas (<mergeCell ref="A1:C1">), put into a SheetGrid as they are read.
class SheetCells : public XmlHandler {
 public:
  SheetCells(const SheetReader& reader, SheetGrid& grid) : reader_(reader), grid_(grid) {}

  Status start(const XmlTag& tag) override {
    std::string_view name = tag.name();
    if (name == "sheetData") inData_ = true;
    if (name == "row" && inData_) {
      uint32_t number = numberAttr(tag, "r");
      // A row without a usable number follows the one before it: after r="5" (index 4) it gets
      // index 5.
      row_ = number >= 1 && number <= 1048576 ? number - 1 : nextRow_;
      nextRow_ = row_ + 1;
      column_ = 0;
      inRow_ = true;
    }
    if (name == "c" && inRow_) startCell(tag);
    if (name == "v" && inCell_) inValue_ = true;
    if (name == "is" && inCell_) inInline_ = true;
    if (name == "rPh" && inInline_) ++phonetic_;
    if (name == "t" && inInline_) inText_ = !phonetic_;
    if (name == "mergeCell") merge(tag.attr("ref"));
    return Status::ok();
  }

  Status end(std::string_view name) override {
    if (name == "sheetData") inData_ = false;
    if (name == "row") inRow_ = false;
    if (name == "v") inValue_ = false;
    if (name == "is") inInline_ = false;
    if (name == "rPh" && phonetic_) --phonetic_;
    if (name == "t") inText_ = false;
    // The value is made at </c> because the text of <v> and <is> may come in several pieces before
    // it. An empty <c/> gets here too, since XmlStream reports an end for it.
    if (name != "c" || !inCell_) return Status::ok();
    inCell_ = false;
    return grid_.set(cellRow_, cellColumn_, reader_.value(type_, style_, value_, inline_), style_);
  }

  void text(std::string_view text) override {
    if (inValue_) value_ += text;
    if (inText_) inline_ += text;
  }

  bool enough() const override { return grid_.full(); }

 private:
  void startCell(const XmlTag& tag) {
    // Defaults for a cell without a usable reference: the row being read and the column after the
    // last cell. In row 5, after C5, such a cell is D5.
    cellRow_ = row_;
    cellColumn_ = column_;
    if (std::string ref = tag.attr("r"); !ref.empty()) parseRef(ref, cellRow_, cellColumn_);
    column_ = cellColumn_ + 1;
    type_ = tag.attr("t");
    style_ = numberAttr(tag, "s");
    value_.clear();
    inline_.clear();
    inCell_ = true;
  }

  void merge(std::string_view ref) {
    size_t colon = ref.find(':'), r0, c0, r1, c1;
    // "A1:C1" merges row 0, columns 0 to 2. A single cell, or a corner that does not parse, is
    // passed over.
    if (colon != std::string_view::npos && parseRef(ref.substr(0, colon), r0, c0) &&
        parseRef(ref.substr(colon + 1), r1, c1))
      grid_.merge(r0, c0, r1, c1);
  }

  const SheetReader& reader_;
  SheetGrid& grid_;
  size_t row_ = 0, nextRow_ = 0, column_ = 0, cellRow_ = 0, cellColumn_ = 0;
  std::string type_, value_, inline_;
  uint32_t style_ = 0;
  bool inData_ = false, inRow_ = false, inCell_ = false, inValue_ = false, inInline_ = false,
       inText_ = false;
  int phonetic_ = 0;
};

Result<Sheet> readSheet(ZipPackage& package, std::string_view file, std::string name,
                        const std::string& part, const SheetReader& reader,
                        const std::vector<std::string>& formatCodes, size_t maxRows) {
  SheetGrid grid(file, std::move(name), maxRows);
  SheetCells cells(reader, grid);
  if (auto s = streamXml(package, file, part, cells); !s) return s;
  return grid.finish(formatCodes);
}

}  // namespace

Result<Workbook> readXlsx(std::string_view file, std::string_view bytes, size_t maxRows) {
  auto package = ZipPackage::open(file, bytes, OfficeKind::excel);
  if (!package) return package.status();
  std::string bookPart = package->mainPart("xl/workbook.xml");
  // Asked here so that a zip of another kind gets this message instead of the plain "damaged" one
  // that reading a missing part gives.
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
  auto strings = readSharedStrings(*package, file, parts.sharedStrings);
  if (!strings) return strings.status();
  auto styles = readStyles(*package, parts.styles);
  if (!styles) return styles.status();
  pugi::xml_node root = (*book)->root();
  std::string_view system = attrOf(childOf(root, "workbookPr"), "date1904").value();
  bool date1904 = system == "1" || system == "true";
  SheetReader reader(*strings, *styles, date1904);

  Workbook workbook;
  for (auto s : childOf(root, "sheets").children()) {
    if (localName(s) != "sheet") continue;
    auto rel = rels->find(attrOf(s, "id").value());
    if (rel == rels->end() || rel->second.type != "worksheet" || !package->has(rel->second.target))
      continue;  // chart sheets and dialog sheets hold no cells
    auto sheet = readSheet(*package, file, attrOf(s, "name").value(), rel->second.target, reader,
                           styles->codes, maxRows);
    if (!sheet) return sheet.status();
    workbook.sheets.push_back(std::move(*sheet));
  }
  return workbook;
}

}  // namespace dw
