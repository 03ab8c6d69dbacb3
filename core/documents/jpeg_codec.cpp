/*
 * Encodes RGB pixels as JPEG with one TurboJPEG handle and one output buffer, both kept for the
 * encoder's lifetime. Each encode call writes to both, so two threads must not share an encoder.
 * The result is copied out and outlives later calls.
 */
#include "documents/jpeg_codec.h"

#include <turbojpeg.h>

namespace dw {

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {}

JpegEncoder::~JpegEncoder() {
  tjDestroy(handle_);
}

Result<std::string> JpegEncoder::encode(const unsigned char* rgb, int width, int height, int stride,
                                        int quality) {
  if (!handle_) return Status::error("JPEG encoding failed: TurboJPEG could not be started");
  unsigned long size = tjBufSize(width, height, TJSAMP_420);
  if (size == static_cast<unsigned long>(-1))
    return Status::error("JPEG encoding failed: the image is too large");
  if (buffer_.size() < size) buffer_.resize(size);
  unsigned char* out = buffer_.data();
  // TJFLAG_NOREALLOC forbids TurboJPEG to replace the buffer, so it must already hold the worst
  // case from tjBufSize. `size` comes back as the JPEG's real length.
  if (tjCompress2(handle_, rgb, width, stride, height, TJPF_RGB, &out, &size, TJSAMP_420, quality,
                  TJFLAG_NOREALLOC) != 0)
    return Status::error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle_));
  return std::string(reinterpret_cast<char*>(out), size);
}

}  // namespace dw
