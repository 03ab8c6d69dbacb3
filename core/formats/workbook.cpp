/*
 * Picks the reader for a spreadsheet and gathers cells into Sheets. A reader calls SheetGrid::set
 * for each cell, in any order, and merge for merged areas, then finish once. Until then the grid
 * keeps absolute coordinates and a used range (top_, left_, bottom_, right_) that grows with each
 * value kept; finish shifts everything to start at row 0, column 0 and moves the cells out, so the
 * grid is spent afterwards.
 */
#include "formats/workbook.h"

#include <algorithm>

#include "formats/csv_reader.h"
#include "formats/file_format.h"
#include "formats/read_limits.h"
#include "formats/xls_reader.h"
#include "formats/xlsx_reader.h"

namespace dw {

std::string_view Sheet::formatAt(size_t row, size_t column) const {
  // Rows or cells without an index, and an index past the list of codes, all fall back to
  // "General", so callers need not check whether the sheet has formats.
  if (row >= formats.size() || column >= formats[row].size()) return "General";
  uint32_t index = formats[row][column];
  return index < formatCodes.size() ? std::string_view(formatCodes[index]) : "General";
}

Result<Workbook> readWorkbook(std::string_view file, std::string_view bytes, size_t maxRows) {
  switch (fileFormat(file, bytes)) {
    case FileFormat::xlsx:
      return readXlsx(file, bytes, maxRows);
    case FileFormat::xls:
      return readXls(file, bytes, maxRows);
    case FileFormat::csv:
      return readCsv(file, bytes, maxRows);
    case FileFormat::encrypted:
      return passwordProtected(file);
    default:
      break;
  }
  return Status::error(std::string(file) + " is not an Excel (.xlsx, .xls) or CSV file.");
}

namespace {

// A line's values moved out and widened to the used range: `front` empty
// values before them, and empty ones after up to `width`.
template <class T>
std::vector<T> widened(std::vector<T>& values, size_t front, size_t width, const T& empty) {
  // Empty values are not shifted: the resize alone makes a blank row, or a row whose formats were
  // all 0, as wide as the others.
  if (!values.empty()) values.insert(values.begin(), front, empty);
  values.resize(width, empty);
  return std::move(values);
}

}  // namespace

Status SheetGrid::tooLarge() const {
  return tooManyRows(file_, "its sheet \"" + name_ + "\" has more than " +
                                std::to_string(kMaxSheetCells / 1000000) + " million cells");
}

Status SheetGrid::set(size_t row, size_t column, CellValue value, uint32_t format) {
  if (std::holds_alternative<std::monostate>(value)) return Status::ok();
  if (auto* s = std::get_if<std::string>(&value); s && s->empty()) return Status::ok();
  // With maxRows_ 3 and a first value in row 5, rows 5 to 7 are kept and a value in row 8 only
  // sets full_.
  if (!lines_.empty() && row >= top_ && row - top_ >= maxRows_) {
    full_ = true;
    return Status::ok();
  }
  size_t top = std::min(top_, row), left = std::min(left_, column);
  size_t bottom = std::max(bottom_, row), right = std::max(right_, column);
  // Dividing the limit avoids an overflowing product: a range 10 columns wide may have 200,000
  // rows. The check comes before lineAt adds any rows, so a single far-off cell is refused without
  // taking memory for the gap.
  if (bottom - top + 1 > static_cast<size_t>(kMaxSheetCells) / (right - left + 1))
    return tooLarge();
  // lineAt compares `row` with the old top_, so the range may be updated only after it.
  Line& line = lineAt(row);
  top_ = top, left_ = left, bottom_ = bottom, right_ = right;

  if (line.cells.empty()) {
    line.start = column;
    line.cells.reserve(right - column + 1);  // as wide as the rows so far
  } else if (column < line.start) {
    size_t gap = line.start - column;
    line.cells.insert(line.cells.begin(), gap, CellValue());
    if (!line.formats.empty()) line.formats.insert(line.formats.begin(), gap, 0);
    line.start = column;
  }
  size_t i = column - line.start;
  if (i >= line.cells.size()) line.cells.resize(i + 1);
  line.cells[i] = std::move(value);
  // Formats are stored from a row's first non-zero one on; the resize gives the cells before it 0.
  if (format || !line.formats.empty()) {
    line.formats.resize(line.cells.size());
    line.formats[i] = format;
  }
  return Status::ok();
}

SheetGrid::Line& SheetGrid::lineAt(size_t row) {
  if (lines_.empty()) {
    lines_.emplace_back();
  } else if (row < top_) {
    lines_.insert(lines_.begin(), top_ - row, Line());
  } else if (row - top_ >= lines_.size()) {
    lines_.resize(row - top_ + 1);
  }
  // When the row was put in above top_, or is the very first, this comes to index 0.
  return lines_[row - std::min(top_, row)];
}

void SheetGrid::merge(size_t row, size_t column, size_t lastRow, size_t lastColumn) {
  if (lastRow < row || lastColumn < column) return;
  merges_.push_back({row, column, lastRow - row + 1, lastColumn - column + 1});
}

Result<Sheet> SheetGrid::finish(std::vector<std::string> formatCodes) {
  Sheet sheet;
  sheet.name = name_;
  if (lines_.empty()) return sheet;
  size_t width = right_ - left_ + 1;
  bool formatted = !formatCodes.empty();
  sheet.rows.reserve(lines_.size());
  if (formatted) sheet.formats.reserve(lines_.size());
  for (auto& line : lines_) {
    size_t front = line.cells.empty() ? 0 : line.start - left_;
    sheet.rows.push_back(widened(line.cells, front, width, CellValue()));
    if (formatted) sheet.formats.push_back(widened(line.formats, front, width, uint32_t{0}));
  }
  lines_.clear();
  sheet.formatCodes = std::move(formatCodes);
  for (auto m : merges_) {
    // Areas wholly outside the used range go first; the subtractions below would wrap around for
    // them.
    if (m.row > bottom_ || m.column > right_ || m.row + m.rows <= top_ ||
        m.column + m.columns <= left_)
      continue;
    // The rest are clipped to the range and made relative to it: with values in rows 2 to 10, an
    // area over rows 0 to 3 becomes row 0, 2 rows high.
    size_t r0 = std::max(m.row, top_), c0 = std::max(m.column, left_);
    size_t r1 = std::min(m.row + m.rows - 1, bottom_),
           c1 = std::min(m.column + m.columns - 1, right_);
    sheet.merges.push_back({r0 - top_, c0 - left_, r1 - r0 + 1, c1 - c0 + 1});
  }
  return sheet;
}

}  // namespace dw
