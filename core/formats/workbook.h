// Workbook: a spreadsheet (.xlsx, .xls or .csv) read whole, as the register
// rules, the text of a file and the bundle's sheet pages need it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/html.h"
#include "base/status.h"
#include "formats/cell_value.h"

namespace dw {

struct Sheet {
  std::string name;
  // The raw values of the used range (the smallest rectangle holding every
  // cell with a value), its first row first, blank rows included; every row
  // is as wide as the range.
  std::vector<Row> rows;
  // Number format codes, and per cell an index into them, in the shape of
  // `rows`; both empty when the file carries no formats (.xls, .csv).
  std::vector<std::string> formatCodes;
  std::vector<std::vector<uint32_t>> formats;
  struct Merge {
    size_t row = 0, column = 0, rows = 1, columns = 1;  // within the used range
  };
  std::vector<Merge> merges;

  std::string_view formatAt(size_t row, size_t column) const;  // "General" when none
};

struct Workbook {
  std::vector<Sheet> sheets;  // in workbook order
};

// Reads `bytes` as the spreadsheet they are (.xlsx, .xls or .csv, by
// fileFormat), each sheet up to its first `maxRows` rows from its first
// value: the readers stop there. Failures name the file.
Result<Workbook> readWorkbook(std::string_view file, std::string_view bytes,
                              size_t maxRows = SIZE_MAX);

// The sheet as one <table> of its displayed values (numbers and dates in
// their number formats, day first where the file leaves the order to the
// computer's settings), merged cells spanning rows and columns, its heading
// row (with any title rows above it) in a <thead> that heads every printed
// page. Every value is escaped.
Html sheetHtml(const Sheet& sheet);

// Collects the cells of one sheet in any order and makes the Sheet of their
// used range, refusing a range of more than kMaxSheetCells. Cells go
// straight into their rows (each row from its first value on), so a sheet
// read in row order costs little more than the Sheet it becomes.
class SheetGrid {
 public:
  SheetGrid(std::string_view file, std::string name, size_t maxRows = SIZE_MAX)
      : file_(file), name_(std::move(name)), maxRows_(maxRows) {}

  // Empty values and empty text are left out, and so are values more than
  // `maxRows` rows below the first. Fails past the cell limit.
  Status set(size_t row, size_t column, CellValue value, uint32_t format = 0);
  // Whether a value was left out for lying past `maxRows`: the reader may
  // stop.
  bool full() const { return full_; }
  // A merged area in absolute cell coordinates, inclusive.
  void merge(size_t row, size_t column, size_t lastRow, size_t lastColumn);
  // The formats are kept when `formatCodes` are given.
  Result<Sheet> finish(std::vector<std::string> formatCodes = {});

 private:
  struct Line {
    size_t start = 0;  // the column of cells[0]
    Row cells;
    std::vector<uint32_t> formats;  // empty while every format is 0
  };
  Status tooLarge() const;
  Line& lineAt(size_t row);
  std::string file_;
  std::string name_;
  size_t maxRows_;
  bool full_ = false;
  std::vector<Line> lines_;  // rows top_ to bottom_
  size_t top_ = SIZE_MAX, left_ = SIZE_MAX, bottom_ = 0, right_ = 0;
  std::vector<Sheet::Merge> merges_;  // absolute
};

}  // namespace dw
