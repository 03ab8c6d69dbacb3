// The whole text of a stored document, part by part, for search: a PDF page
// by page (a scanned page by the words recognised on it, when they have
// been), a Word file's or a workbook's text in parts of about kPartChars
// characters, cut at line ends. A part is numbered from 1: a PDF's page
// number, or the part's place in the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/status.h"
#include "documents/scan_words.h"

namespace dw {

inline constexpr size_t kPartChars = 3000;

struct TextPart {
  int number = 0;
  std::string text;
};

// Reads `bytes`, a document of `kind` ("pdf", "docx" or "xlsx") named
// `name`, and gives each part with text, in order, to `part`, which returns
// false to stop. `words` are the recognised words of its scanned pages.
// Fails when the file cannot be read; parts given before a failure stand.
Status forEachTextPart(std::string_view name, std::string_view kind, const Bytes& bytes,
                       const ScanWords& words, const std::function<bool(TextPart)>& part);

// The text of one page of a PDF (the same as forEachTextPart gives), "" when
// it has none. `wordLines`: the store's words of the document, of which only
// the page's own are read.
Result<std::string> pdfPageText(std::string_view name, const Bytes& bytes,
                                std::string_view wordLines, int page);

}  // namespace dw
