#include "documents/document_text.h"

#include "formats/cell_value.h"
#include "formats/docx_reader.h"
#include "formats/pdf_reader.h"
#include "formats/read_limits.h"
#include "formats/workbook.h"

namespace dw {

namespace {

// The most text a Word file or a workbook gives search: far more than any
// court document holds, and a bound on what a crafted file can make.
constexpr size_t kMaxTextBytes = 32u << 20;

// `text` in parts of about kPartChars, each ending at a line end where one
// falls within the last quarter of the part.
bool giveInParts(std::string_view text, const std::function<bool(TextPart)>& part) {
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.size(), start + kPartChars);
    if (end < text.size()) {
      size_t line = text.rfind('\n', end);
      if (line != std::string_view::npos && line > start + kPartChars * 3 / 4) end = line + 1;
      // A UTF-8 character is never cut.
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    if (!part({++number, std::string(text.substr(start, end - start))})) return false;
    start = end;
  }
  return true;
}

Status pdfParts(std::string_view name, const Bytes& bytes, const ScanWords& words,
                const std::function<bool(TextPart)>& part) {
  auto pdf = PdfDocument::open(name, bytes);
  if (!pdf) return pdf.status();
  size_t next = 0;
  for (int page = 1; page <= pdf->pageCount(); ++page) {
    while (next < words.pages.size() && words.pages[next].page < page) ++next;
    std::string text = next < words.pages.size() && words.pages[next].page == page
                           ? words.pages[next].words.text()
                           : pdf->pageText(page);
    if (text.find_first_not_of(" \n") == std::string::npos) continue;
    if (!part({page, std::move(text)})) break;
  }
  return Status::ok();
}

Result<std::string> sheetsText(std::string_view name, const Bytes& bytes) {
  auto book = readWorkbook(name, bytes.view());
  if (!book) return book.status();
  std::string text;
  for (const auto& sheet : book->sheets) {
    for (const auto& row : sheet.rows) {
      bool any = false;
      for (const auto& cell : row)
        if (std::string t = cellText(cell); !t.empty()) {
          text += (any ? " | " : "") + t;
          any = true;
        }
      if (any) text += '\n';
      if (text.size() > kMaxTextBytes) return text;
    }
    text += '\n';
  }
  return text;
}

}  // namespace

Status forEachTextPart(std::string_view name, std::string_view kind, const Bytes& bytes,
                       const ScanWords& words, const std::function<bool(TextPart)>& part) {
  if (kind == "pdf") return pdfParts(name, bytes, words, part);
  Result<std::string> text = Status::error("");
  if (kind == "docx") {
    auto doc = DocxDocument::open(name, bytes.view());
    if (!doc) return doc.status();
    text = doc->rawText(kMaxTextBytes);
  } else {
    text = sheetsText(name, bytes);
  }
  if (!text) return text.status();
  giveInParts(*text, part);
  return Status::ok();
}

Result<std::string> pdfPageText(std::string_view name, const Bytes& bytes,
                                std::string_view wordLines, int page) {
  if (auto scanned = scanPage(wordLines, page)) return scanned->words.text();
  auto pdf = PdfDocument::open(name, bytes);
  if (!pdf) return pdf.status();
  if (page < 1 || page > pdf->pageCount()) return std::string();
  return pdf->pageText(page);
}

}  // namespace dw
