// The CSV reader: one sheet, "Sheet1", of text cells.
//
// Quoting follows RFC 4180 ("" inside quotes, line breaks inside quoted
// fields); rows end at CRLF, LF or CR. Encoding: UTF-8 with or without a
// byte-order mark, and UTF-16 with a byte-order mark (Excel's "Unicode
// text"); any other text that is not valid UTF-8 is taken as Windows-1252,
// what Excel writes on Western Windows. Separator: the one an Excel "sep=;"
// first line names, else whichever of comma, semicolon and tab occurs
// outside quotes in the most of the first ten rows, then most often there
// (comma, then semicolon, on a tie), so files saved where the decimal mark
// is a comma read too, also under a title row that holds no separator. Values stay text: numbers
// and dates keep exactly the form written, so a date reads day first and a suit number or telephone
// number keeps its leading zeros.
#pragma once

#include <string_view>

#include "formats/workbook.h"

namespace dw {

// Rows past `maxRows` from the first value are not read (see SheetGrid).
Result<Workbook> readCsv(std::string_view file, std::string_view bytes, size_t maxRows = SIZE_MAX);

// The bytes as UTF-8, by the rules above.
std::string csvText(std::string_view bytes);

}  // namespace dw
