// Scanned PDFs made by the tests themselves: typed pages drawn at 300 dpi,
// roughened as a registry's scanner leaves them (grain, specks, a slight
// skew, JPEG compression, a page fed in sideways), and wrapped in a PDF of
// pictures only.
#pragma once

#include <turbojpeg.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/fixtures.h"
#include "formats/ocr.h"
#include "formats/pdf_render.h"

namespace dw::fixtures {

struct ScanSpec {
  std::vector<std::string> lines;
  bool rough = false;  // grain, specks and a 0.6 degree skew
  int turned = 0;      // the sheet fed in turned this far clockwise
  int quality = 80;
};

inline std::string greyJpegOf(const GreyImage& image, int quality) {
  tjhandle h = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(h, image.pixels.data(), image.width, 0, image.height, TJPF_GRAY, &out, &size,
              TJSAMP_GRAY, quality, 0);
  std::string jpeg(reinterpret_cast<char*>(out), size);
  tjFree(out);
  tjDestroy(h);
  return jpeg;
}

// The typed page of `spec` as a scanner's 300-dpi grey picture.
inline GreyImage scannedPicture(const ScanSpec& spec) {
  auto renderer = PageRenderer::open("typed.pdf", pdfOf({{spec.lines}}));
  int dpi = 300;
  GreyImage page = std::move(*renderer->drawGrey(1, dpi));
  if (spec.rough) {
    GreyImage skewed = page;
    const double a = 0.6 * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double cx = page.width / 2.0, cy = page.height / 2.0;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        int sx = static_cast<int>(cx + (x - cx) * c - (y - cy) * s);
        int sy = static_cast<int>(cy + (x - cx) * s + (y - cy) * c);
        int v = sx >= 0 && sy >= 0 && sx < page.width && sy < page.height
                    ? page.pixels[static_cast<size_t>(sy) * page.width + sx]
                    : 255;
        v += static_cast<int>(next() >> 27) - 16;  // grain
        if (next() % 4000 == 0) v = 30;            // a speck
        skewed.pixels[static_cast<size_t>(y) * page.width + x] =
            static_cast<uint8_t>(std::clamp(v, 0, 255));
      }
    page = std::move(skewed);
  }
  return turnedClockwise(page, spec.turned);
}

inline std::string scannedPdf(const std::vector<ScanSpec>& specs) {
  std::vector<PdfPage> pages;
  for (const ScanSpec& spec : specs) {
    GreyImage picture = scannedPicture(spec);
    PdfPage page;
    page.jpeg = greyJpegOf(picture, spec.quality);
    page.jpegWidth = picture.width;
    page.jpegHeight = picture.height;
    if (spec.turned % 180 != 0) std::swap(page.widthPt, page.heightPt);
    pages.push_back(std::move(page));
  }
  return pdfOf(pages);
}

// A writ's first page as typed, with every caption field the rules read.
inline const std::vector<std::string> kWritLines = {
    "IN THE HIGH COURT OF LAGOS STATE",
    "IN THE IKEJA JUDICIAL DIVISION",
    "HOLDEN AT IKEJA",
    "SUIT NO: LD/2741/GCM/2026",
    "BETWEEN",
    "GREENFIELD PROPERTIES LIMITED ........ CLAIMANT",
    "AND",
    "COASTLINE BUILDERS LIMITED ........ DEFENDANT",
    "WRIT OF SUMMONS",
    "BEFORE HON. JUSTICE A. O. ADEBAYO-WILLIAMS, J.",
    "DATED THIS 2ND DAY OF MARCH, 2026",
};

}  // namespace dw::fixtures
