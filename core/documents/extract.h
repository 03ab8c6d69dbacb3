// Taking the text out of one uploaded file, read as what it is (fileFormat).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"
#include "documents/case_details.h"
#include "formats/ocr.h"

namespace dw {

// A scanned PDF page (from 1) and the words recognised on it.
struct RecognisedPage {
  int page = 0;
  OcrPage words;
};

struct ExtractedFile {
  std::string kind;  // "pdf", "docx" or "xlsx" (also for .xls and .csv)
  std::string text;
  std::optional<int> pages;           // a PDF's full page count
  std::optional<CaseDetails> fields;  // a spreadsheet's first register record
  // The scanned pages among a PDF's first kTextPages, in order, whose
  // recognised words are in `text`.
  std::vector<RecognisedPage> recognised = {};
};

struct ExtractOptions {
  bool ocr = true;  // recognise the words of scanned pages
  // Told before each scanned page is recognised: which (from 1) of how many.
  std::function<void(int nth, int of)> scanning = {};
};

// How many PDF pages give their text.
inline constexpr int kTextPages = 4;
// How many characters of any file's text the rules read: four full pages of
// small type (a typed A4 page of a court process holds about 3,500). The
// rules look for a caption, a heading and labelled lines at the head of a
// document; a bound on the text, not only on pages, keeps a crafted file of
// any length (or a PDF page packed with text) from holding them for seconds.
inline constexpr size_t kTextChars = 20000;

// `extractFile`: the file is read as what fileFormat finds it to be, so an
// .xlsx saved as .xls or .csv still reads as an .xlsx (kind "xlsx"). The text
// is the head of what is read, its first kTextChars characters, ending with
// the last whole line within them:
//   pdf              the text of pages 1-4, and the page count; a scanned
//                    page's text is what is recognised on it (unless
//                    options.ocr is off), and a page whose picture cannot be
//                    drawn or read gives no text
//   docx             the raw text, each paragraph followed by a blank line
//   xlsx, xls, csv   every sheet in order: a line per row with a non-empty
//                    cell, its cell texts joined by ": " when there are two
//                    and " | " otherwise; `fields` is the first record of
//                    the first sheet that reads as a register
//   doc              fails: "<name> is an older Word format (.doc). …"
//   encrypted        fails: "<name> is password-protected. …"
//   anything else    fails: "<name> is not a Word (.docx), PDF or Excel file."
// The bytes are only read, never copied; the caller keeps them (for the
// DocumentStore).
Result<ExtractedFile> extractFile(std::string_view name, const Bytes& bytes,
                                  const ExtractOptions& options = {});

}  // namespace dw
