// PdfDocument: a PDF file opened with poppler for its page count and the text
// of its pages. One document serves one thread at a time. Page images are
// drawn by PageRenderer (pdf_render.h), one per thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"

namespace poppler {
class document;
}

namespace dw {

struct TextItem {
  std::string text;
  bool endOfLine = false;
};

// A word on a page and its box, in points from the top left of the page as
// it is shown (turned as the page says).
struct WordBox {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct PageSize {
  double width = 0, height = 0;  // points, as the page is shown
};

class PdfDocument {
 public:
  // Fails, naming `file`, when the file is damaged or no PDF, needs a
  // password to open, or has more than kMaxPdfPages pages. Documents opened
  // on the same bytes share them without copies.
  static Result<PdfDocument> open(std::string_view file, Bytes bytes);
  PdfDocument(PdfDocument&&) noexcept;
  PdfDocument& operator=(PdfDocument&&) noexcept;
  ~PdfDocument();

  int pageCount() const;

  // The text of page `page` (from 1) in reading order, one item per line:
  // words joined by single spaces, each line marked as ending one. Empty for
  // a page without a text layer (a scan).
  std::vector<TextItem> textItems(int page) const;

  // The text of page `page`: each item followed by a line break when it
  // ends a line and by a space otherwise, and a line break after the page.
  std::string pageText(int page) const;

  // The text of the first `pages` pages, one after another.
  std::string text(int pages) const;

  PageSize pageSize(int page) const;
  // The words of page `page` with their boxes; none for a scan.
  std::vector<WordBox> wordBoxes(int page) const;

  poppler::document& native() const { return *doc_; }

 private:
  PdfDocument() = default;
  Bytes bytes_;  // poppler reads from these in place
  std::unique_ptr<poppler::document> doc_;
};

}  // namespace dw
