#include "documents/extract.h"

#include <algorithm>

#include "base/plain_text.h"
#include "documents/register_rules.h"
#include "formats/docx_reader.h"
#include "formats/file_format.h"
#include "formats/pdf_reader.h"
#include "formats/pdf_render.h"
#include "formats/read_limits.h"
#include "formats/workbook.h"

namespace dw {

namespace {

// The first kTextChars characters, cut after their last line break so that no
// labelled line is read cut short; a head with no line break is cut as it is.
std::string head(std::string text) {
  std::string_view first = firstChars(text, kTextChars);
  if (first.size() == text.size()) return text;
  size_t lineEnd = first.rfind('\n');
  text.resize(lineEnd == std::string_view::npos ? first.size() : lineEnd + 1);
  return text;
}

// The dpi scans are recognised at: a 300-dpi scan is drawn smaller, which
// reads as well and takes half the time.
constexpr int kScanDpi = 200;

// The scanned pages among the first kTextPages, recognised one after
// another; a page that cannot be drawn or read is left without text.
std::vector<RecognisedPage> recogniseScans(std::string_view name, const Bytes& bytes, int pages,
                                           const ExtractOptions& options) {
  std::vector<RecognisedPage> out;
  auto renderer = PageRenderer::open(name, bytes);
  if (!renderer) return out;
  std::vector<int> scans;
  for (int page = 1; page <= pages; ++page)
    if (renderer->isScan(page)) scans.push_back(page);
  for (size_t i = 0; i < scans.size(); ++i) {
    if (options.scanning) options.scanning(static_cast<int>(i) + 1, static_cast<int>(scans.size()));
    int dpi = kScanDpi;
    auto grey = renderer->drawGrey(scans[i], dpi);
    if (!grey) continue;
    auto words = recognise(*grey, dpi);
    if (words) out.push_back({scans[i], std::move(*words)});
  }
  return out;
}

Result<ExtractedFile> extractPdf(std::string_view name, const Bytes& bytes,
                                 const ExtractOptions& options) {
  auto pdf = PdfDocument::open(name, bytes);
  if (!pdf) return pdf.status();
  const int pages = std::min(kTextPages, pdf->pageCount());
  ExtractedFile out{"pdf", "", pdf->pageCount(), std::nullopt};
  if (options.ocr) out.recognised = recogniseScans(name, bytes, pages, options);
  std::string text;
  size_t next = 0;
  for (int page = 1; page <= pages; ++page) {
    if (next < out.recognised.size() && out.recognised[next].page == page)
      text += out.recognised[next++].words.text() + "\n";
    else
      text += pdf->pageText(page);
  }
  out.text = head(std::move(text));
  return out;
}

Result<ExtractedFile> extractDocx(std::string_view name, std::string_view bytes) {
  auto doc = DocxDocument::open(name, bytes);
  if (!doc) return doc.status();
  // UTF-8 takes at most 4 bytes a character: the head is within that.
  return ExtractedFile{"docx", head(doc->rawText(4 * kTextChars)), std::nullopt, std::nullopt};
}

void appendRowLine(const Row& row, std::string& text) {
  std::vector<std::string> cells;
  for (const auto& cell : row)
    if (std::string t = cellText(cell); !t.empty()) cells.push_back(std::move(t));
  if (cells.empty()) return;
  const char* joint = cells.size() == 2 ? ": " : " | ";
  for (size_t i = 0; i < cells.size(); ++i) text += (i ? joint : "") + cells[i];
  text += '\n';
}

// A sheet's first rows are all the rules need: a row that adds to the text
// adds at least two characters, so these hold the head of the text even with
// a blank row after each, and the register's first case sits just below its
// heading, which is among the first ten.
constexpr size_t kSheetRows = kTextChars;

Result<ExtractedFile> extractSheets(std::string_view name, std::string_view bytes) {
  auto book = readWorkbook(name, bytes, kSheetRows);
  if (!book) return book.status();
  ExtractedFile out{"xlsx", "", std::nullopt, std::nullopt};
  for (const auto& sheet : book->sheets) {
    if (!out.fields) out.fields = firstRegisterRecord(sheet.rows);
    // Rows past the head are not written out: UTF-8 takes at most 4 bytes a
    // character, so text over 4 * kTextChars bytes is longer than the head.
    for (size_t r = 0; r < sheet.rows.size() && out.text.size() <= 4 * kTextChars; ++r)
      appendRowLine(sheet.rows[r], out.text);
  }
  out.text = head(std::move(out.text));
  return out;
}

}  // namespace

Result<ExtractedFile> extractFile(std::string_view name, const Bytes& bytes,
                                  const ExtractOptions& options) {
  FileFormat format = fileFormat(name, bytes);
  if (format == FileFormat::doc)
    return Status::error(std::string(name) +
                         " is an older Word format (.doc). Open it in Word, save it as .docx, "
                         "then upload it again.");
  if (format == FileFormat::unknown)
    return Status::error(std::string(name) + " is not a Word (.docx), PDF or Excel file.");
  if (format == FileFormat::encrypted) return passwordProtected(name);
  if (static_cast<int64_t>(bytes.size()) > kMaxFileBytes)
    return unreadable(name, "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  if (format == FileFormat::pdf) return extractPdf(name, bytes, options);
  if (format == FileFormat::docx) return extractDocx(name, bytes);
  return extractSheets(name, bytes);
}

}  // namespace dw
