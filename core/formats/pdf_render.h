// PDF pages as JPEG images for the bundle: each page drawn at scale 1.6
// (115.2 dpi) onto white and encoded at quality 85. Run with the malloc
// settings of host/main.cpp, which keep poppler's large buffers in the heap.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/status.h"
#include "formats/ocr.h"

namespace dw {

struct PageImage {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::string jpeg;
};

inline constexpr double kPageScale = 1.6;
inline constexpr int kScanTextChars = 40;
inline constexpr int kJpegQuality = 85;

// Draws the pages of one PDF, one at a time, on one thread at a time. It
// keeps one poppler renderer for all of them, so each font is loaded and
// each glyph drawn once per document rather than once per page, and the
// page bitmap is allocated once.
class PageRenderer {
 public:
  // Fails as PdfDocument::open does, naming `file`.
  static Result<PageRenderer> open(std::string_view file, Bytes bytes);
  PageRenderer(PageRenderer&&) noexcept;
  PageRenderer& operator=(PageRenderer&&) noexcept;
  ~PageRenderer();

  int pageCount() const;

  // Page `page` (from 1). A page so large that it would pass kMaxPagePixels
  // is drawn at the largest scale that stays within it. A failure says which
  // page; the caller names the file.
  Result<PageImage> render(int page);

  // Whether page `page` is a scan: it carries almost no text (fewer than
  // kScanTextChars letters and digits) and holds a picture big enough to be
  // the whole page scanned (at 75 dpi or more).
  bool isScan(int page);

  // Page `page` drawn in grey at `dpi` (less when it would pass
  // kMaxPagePixels), for recognising its words; the dpi used comes back too.
  Result<GreyImage> drawGrey(int page, int& dpi);

 private:
  struct Parts;
  explicit PageRenderer(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

// Every page of the PDF in `bytes`, handed to `onPage` in page order on the
// calling thread, rendered by `threads` renderers side by side. Stops at the
// first failure: a page that cannot be drawn (named with `file`), or what
// `onPage` answers.
Status renderPages(std::string_view file, const Bytes& bytes, int threads,
                   const std::function<Status(int page, PageImage image)>& onPage);

}  // namespace dw
