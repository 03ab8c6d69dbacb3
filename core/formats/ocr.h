// Recognising the words on a page image (a scan) with Tesseract: the page
// is first turned upright, then read as one block of text, word by word with
// each word's box. One engine per thread, kept for the thread's life, since
// starting one costs far more than reading a page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace dw {

// An 8-bit grey picture, row after row, one byte a pixel.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// `turned` degrees clockwise: the picture of the page turned by this much
// reads upright. The box is in the upright picture's pixels, from its top
// left.
struct OcrWord {
  std::string text;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool startsLine = false;
};

struct OcrPage {
  int width = 0, height = 0;  // the upright picture's size
  int dpi = 0;                // the picture's resolution
  int turned = 0;             // 0, 90, 180 or 270
  std::vector<OcrWord> words;

  // The words, a space between two of a line and a line break after each
  // line.
  std::string text() const;
};

// Fails when Tesseract or its English data is not installed ("Scanned pages
// cannot be read on this computer: …") or the picture cannot be read.
Result<OcrPage> recognise(const GreyImage& image, int dpi);

// `turnedClockwise`: `image` turned by 90, 180 or 270 degrees.
GreyImage turnedClockwise(const GreyImage& image, int degrees);

}  // namespace dw
