// PDF pages as JPEG images for the bundle: each page drawn at scale 1.6
// (115.2 dpi) onto white and encoded at quality 85. poppler allocates a fresh
// bitmap per page: run with the malloc settings of host/main.cpp, which
// keep those in the heap and make rendering several times faster.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "documents/pdf_reader.h"

namespace dw {

struct PageImage {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::string jpeg;
};

inline constexpr double kPageScale = 1.6;
inline constexpr int kJpegQuality = 85;

// Page `page` (from 1) of `pdf`. A page so large that it would pass
// kMaxPagePixels is drawn at the largest scale that stays within it. A
// failure says which page; the caller names the file.
Result<PageImage> renderPage(const PdfDocument& pdf, int page);

// Every page of the PDF in `bytes`, handed to `onPage` in page order on the
// calling thread, rendered by `threads` documents side by side. Stops at the
// first failure, which names `file`.
Status renderPages(std::string_view file, const std::string& bytes, int threads,
                   const std::function<void(int page, PageImage image)>& onPage);

}  // namespace dw
