// JPEG through TurboJPEG: page images encoded for the bundle.
#pragma once

#include <string>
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

}  // namespace dw
