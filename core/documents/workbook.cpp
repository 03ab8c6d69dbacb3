/*
 * Picks the reader for a spreadsheet and gives the readers a common way to build a sheet. A reader
 * adds cells and merges to a SheetGrid in any order, then calls `finish`, which cuts the grid to
 * the smallest rectangle holding every kept cell. Rows, columns and merges in the finished Sheet
 * therefore count from that rectangle's corner, not from A1.
 */
#include "documents/workbook.h"

#include <algorithm>

#include "documents/csv_reader.h"
#include "documents/file_format.h"
#include "documents/read_limits.h"
#include "documents/xls_reader.h"
#include "documents/xlsx_reader.h"

namespace dw {

// Falls back to "General" for a position outside the grid, a sheet without formats or an index
// past the code list.
std::string_view Sheet::formatAt(size_t row, size_t column) const {
  if (row >= formats.size() || column >= formats[row].size()) return "General";
  uint32_t index = formats[row][column];
  return index < formatCodes.size() ? std::string_view(formatCodes[index]) : "General";
}

Result<Workbook> readWorkbook(std::string_view file, std::string_view bytes) {
  switch (fileFormat(file, bytes)) {
    case FileFormat::xlsx:
      return readXlsx(file, bytes);
    case FileFormat::xls:
      return readXls(file, bytes);
    case FileFormat::csv:
      return readCsv(file, bytes);
    case FileFormat::encrypted:
      return passwordProtected(file);
    default:
      break;
  }
  return Status::error(std::string(file) + " is not an Excel (.xlsx, .xls) or CSV file.");
}

Status SheetGrid::tooLarge() const {
  return unreadable(file_, "its sheet \"" + name_ + "\" has more than " +
                               std::to_string(kMaxSheetCells / 1000000) + " million cells");
}

// Empty values are dropped, formatted or not, so blank cells cannot stretch the rectangle `finish`
// computes.
Status SheetGrid::set(size_t row, size_t column, CellValue value, uint32_t format) {
  if (std::holds_alternative<std::monostate>(value)) return Status::ok();
  if (auto* s = std::get_if<std::string>(&value); s && s->empty()) return Status::ok();
  if (cells_.size() >= static_cast<size_t>(kMaxSheetCells)) return tooLarge();
  cells_.push_back({row, column, std::move(value), format});
  return Status::ok();
}

// The arguments are inclusive corners, while the stored merge holds counts: rows 2 to 4 become 3
// rows. Reversed corners are ignored, as the subtraction would wrap.
void SheetGrid::merge(size_t row, size_t column, size_t lastRow, size_t lastColumn) {
  if (lastRow < row || lastColumn < column) return;
  merges_.push_back({row, column, lastRow - row + 1, lastColumn - column + 1});
}

Result<Sheet> SheetGrid::finish(std::vector<std::string> formatCodes) {
  Sheet sheet;
  sheet.name = name_;
  if (cells_.empty()) return sheet;
  size_t top = SIZE_MAX, left = SIZE_MAX, bottom = 0, right = 0;
  for (const auto& c : cells_) {
    top = std::min(top, c.row);
    left = std::min(left, c.column);
    bottom = std::max(bottom, c.row);
    right = std::max(right, c.column);
  }
  size_t height = bottom - top + 1, width = right - left + 1;
  // A few cells far apart can span a huge rectangle, so its area is checked before it is
  // allocated. Dividing avoids overflow in height * width.
  if (height > static_cast<size_t>(kMaxSheetCells) / width) return tooLarge();

  sheet.rows.assign(height, Row(width));
  bool formatted = !formatCodes.empty();
  if (formatted) sheet.formats.assign(height, std::vector<uint32_t>(width, 0));
  for (auto& c : cells_) {
    // With cells only at B3 and D7, `top` is 2 and `left` is 1, so the grid is 5 by 3 and B3 lands
    // at [0][0]. If a position was set twice, the later value wins.
    sheet.rows[c.row - top][c.column - left] = std::move(c.value);
    if (formatted) sheet.formats[c.row - top][c.column - left] = c.format;
  }
  sheet.formatCodes = std::move(formatCodes);
  for (auto m : merges_) {
    // Merges wholly outside the rectangle are dropped and the others clipped to it: rows 0 to 3
    // with `top` at 2 become row 0, 2 rows high.
    if (m.row > bottom || m.column > right || m.row + m.rows <= top || m.column + m.columns <= left)
      continue;
    size_t r0 = std::max(m.row, top), c0 = std::max(m.column, left);
    size_t r1 = std::min(m.row + m.rows - 1, bottom),
           c1 = std::min(m.column + m.columns - 1, right);
    sheet.merges.push_back({r0 - top, c0 - left, r1 - r0 + 1, c1 - c0 + 1});
  }
  cells_.clear();
  return sheet;
}

}  // namespace dw
