/*
 * Compresses RGB images to JPEG and decodes JPEGs at reduced size, both through TurboJPEG handles.
 * An encoder owns its handle and a buffer that grows as needed, so one encoder must not serve two
 * threads at once. Decoding uses one handle per thread, reads the header first, picks a scale from
 * it and only then decodes. Encoding reports failures as a status, while decoding returns nothing.
 */
#include "formats/jpeg_codec.h"

#include <turbojpeg.h>

namespace dw {

namespace {

// One decompressor per thread, made once: TurboJPEG's first use is slow.
tjhandle decompressor() {
  struct Handle {
    tjhandle h = tjInitDecompress();
    ~Handle() { tjDestroy(h); }
  };
  thread_local Handle handle;
  return handle.h;
}

// The smallest scale under 1 that keeps `width` x `height` at least
// `minWidth` x `minHeight`.
std::optional<tjscalingfactor> reduction(int width, int height, int minWidth, int minHeight) {
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  std::optional<tjscalingfactor> best;
  for (int i = 0; factors && i < count; ++i) {
    const tjscalingfactor& f = factors[i];
    bool smaller = f.num < f.denom;
    bool bigEnough = TJSCALED(width, f) >= minWidth && TJSCALED(height, f) >= minHeight;
    // Fractions are compared by cross-multiplying, which keeps to whole numbers: 1/2 beats 5/8
    // because 1 * 8 < 5 * 2. A 1000 x 800 image needed at 400 x 300 gets 1/2 (500 x 400), since
    // 3/8 would leave a width of 375.
    if (smaller && bigEnough && (!best || f.num * best->denom < best->num * f.denom)) best = f;
  }
  return best;
}

}  // namespace

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {}

JpegEncoder::~JpegEncoder() {
  tjDestroy(handle_);
}

Result<std::string> JpegEncoder::encode(const unsigned char* rgb, int width, int height, int stride,
                                        int quality) {
  if (!handle_) return Status::error("JPEG encoding failed: TurboJPEG could not be started");
  // The worst-case size for these dimensions, so the buffer suffices and TurboJPEG can be told not
  // to reallocate it. The compression call then sets `size` to the bytes really written.
  unsigned long size = tjBufSize(width, height, TJSAMP_420);
  if (size == static_cast<unsigned long>(-1))
    return Status::error("JPEG encoding failed: the image is too large");
  if (buffer_.size() < size) buffer_.resize(size);
  unsigned char* out = buffer_.data();
  if (tjCompress2(handle_, rgb, width, stride, height, TJPF_RGB, &out, &size, TJSAMP_420, quality,
                  TJFLAG_NOREALLOC) != 0)
    return Status::error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle_));
  return std::string(reinterpret_cast<char*>(out), size);
}

std::optional<JpegPixels> decodeJpegReduced(std::string_view jpeg, int minWidth, int minHeight) {
  auto bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(decompressor(), bytes, jpeg.size(), &width, &height, &subsampling,
                          &colourspace) != 0)
    return std::nullopt;
  int components = colourspace == TJCS_GRAY                               ? 1
                   : colourspace == TJCS_YCbCr || colourspace == TJCS_RGB ? 3
                                                                          : 0;
  auto scale = reduction(width, height, minWidth, minHeight);
  if (!components || !scale) return std::nullopt;

  const tjscalingfactor f = *scale;
  JpegPixels pixels;
  pixels.width = TJSCALED(width, f);
  pixels.height = TJSCALED(height, f);
  pixels.fullWidth = width;
  pixels.fullHeight = height;
  pixels.components = components;
  pixels.bytes.resize(static_cast<size_t>(pixels.width) * pixels.height * components);
  // Any warning counts as a failure: a damaged JPEG is left to poppler's
  // decoder, which has its own way of showing what survives.
  if (tjDecompress2(decompressor(), bytes, jpeg.size(), pixels.bytes.data(), pixels.width, 0,
                    pixels.height, components == 1 ? TJPF_GRAY : TJPF_RGB,
                    TJFLAG_STOPONWARNING) != 0)
    return std::nullopt;
  return pixels;
}

}  // namespace dw
