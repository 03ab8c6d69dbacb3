// The .xlsx reader: sheets in workbook order; shared and inline strings,
// numbers, truth values, error values as their text; numbers in a date
// format (built-in or custom) as dates in the workbook's 1900 or 1904
// system; merged areas.
#pragma once

#include <string_view>

#include "formats/workbook.h"

namespace dw {

// `bytes` are read in place. Rows past `maxRows` from the first value are
// not read (see SheetGrid), nor is anything after them in the sheet.
// Failures name `file`.
Result<Workbook> readXlsx(std::string_view file, std::string_view bytes, size_t maxRows = SIZE_MAX);

}  // namespace dw
