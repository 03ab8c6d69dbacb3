// JPEG through TurboJPEG: page images encoded for the bundle, and pictures
// inside a PDF decoded straight to the smaller size they are drawn at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace dw {

// Encodes images one after another into one buffer kept between them: a
// fresh buffer for each page (4 MB for A4) costs as much again as the
// encoding when its memory is handed back and forth with the system.
class JpegEncoder {
 public:
  JpegEncoder();
  ~JpegEncoder();
  JpegEncoder(const JpegEncoder&) = delete;
  JpegEncoder& operator=(const JpegEncoder&) = delete;

  // `width` x `height` pixels of R, G, B bytes, rows `stride` bytes apart,
  // as a JPEG of `quality` with 4:2:0 chroma.
  Result<std::string> encode(const unsigned char* rgb, int width, int height, int stride,
                             int quality);

 private:
  void* handle_;  // TurboJPEG's
  std::vector<unsigned char> buffer_;
};

struct JpegPixels {
  int width = 0;  // as decoded
  int height = 0;
  int fullWidth = 0;  // as stored
  int fullHeight = 0;
  int components = 0;                // 1: grey; 3: R, G, B
  std::vector<unsigned char> bytes;  // rows packed, no padding
};

// `jpeg` decoded at the smallest of TurboJPEG's scales below full size
// (7/8 down to 1/8) that leaves it at least `minWidth` x `minHeight`: the
// decoder then skips the detail a smaller drawing cannot show, and a
// 300-dpi scan drawn at 115 dpi decodes at half size for a quarter of the
// work. Nothing when no such scale exists, when the JPEG is damaged, or when
// it is neither grey nor colour (CMYK): the caller decodes it the usual way.
std::optional<JpegPixels> decodeJpegReduced(std::string_view jpeg, int minWidth, int minHeight);

}  // namespace dw
