// The legacy .xls reader (Excel 97-2003 and older BIFF files, through
// FreeXL): sheets in workbook order; numbers, text, and dates and times as
// dates. Password-protected workbooks are refused. FreeXL reads outside its
// buffers on some damaged files, so it runs in a child process (see
// child_process.h) whose answer is checked before use; a child that crashes
// or hangs makes the file "damaged".
#pragma once

#include <string_view>

#include "formats/workbook.h"

namespace dw {

// Rows past `maxRows` from the first value are not read (see SheetGrid).
Result<Workbook> readXls(std::string_view file, std::string_view bytes, size_t maxRows = SIZE_MAX);

}  // namespace dw
