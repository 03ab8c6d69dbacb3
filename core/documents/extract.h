// Taking the text out of one uploaded file, read as what it is (fileFormat).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "documents/case_details.h"

namespace dw {

struct ExtractedFile {
  std::string kind;  // "pdf", "docx" or "xlsx" (also for .xls and .csv)
  std::string text;
  std::optional<int> pages;           // a PDF's full page count
  std::optional<CaseDetails> fields;  // a spreadsheet's first register record
};

// How many PDF pages give their text.
inline constexpr int kTextPages = 4;

// `extractFile`: the file is read as what fileFormat finds it to be, so an
// .xlsx saved as .xls or .csv still reads as an .xlsx (kind "xlsx"):
//   pdf              the text of pages 1-4, and the page count
//   docx             the raw text, each paragraph followed by a blank line
//   xlsx, xls, csv   every sheet in order: a line per row with a non-empty
//                    cell, its cell texts joined by ": " when there are two
//                    and " | " otherwise; `fields` is the first record of
//                    the first sheet that reads as a register
//   doc              fails: "<name> is an older Word format (.doc). …"
//   encrypted        fails: "<name> is password-protected. …"
//   anything else    fails: "<name> is not a Word (.docx), PDF or Excel file."
// The bytes are only read; the caller keeps them (for the DocumentStore).
Result<ExtractedFile> extractFile(std::string_view name, std::string_view bytes);

}  // namespace dw
