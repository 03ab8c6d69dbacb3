/*
 * Shrinks an image in one pass over the source rows. For each output row it adds up a band of rows
 * column by column in `sums`, then averages runs of columns into `out` and hands that buffer to
 * `onRow`. The buffer is reused, so a row that is to be kept has to be copied out in the callback.
 */
#include "formats/box_shrink.h"

#include <cstdint>
#include <vector>

namespace dw {

void shrinkByBoxes(const unsigned char* pixels, int width, int height, int components, int outWidth,
                   int outHeight, const std::function<void(int, unsigned char*)>& onRow) {
  const size_t rowBytes = static_cast<size_t>(width) * components;
  const int yp = height / outHeight, yq = height % outHeight;
  const int xp = width / outWidth, xq = width % outWidth;
  std::vector<uint32_t> sums(rowBytes);
  std::vector<unsigned char> out(static_cast<size_t>(outWidth) * components);
  const unsigned char* source = pixels;
  // Splash's Bresenham steps and fixed-point means (a box's sum times
  // 2^23 / its size, shifted back), kept as they are so the pixels match.
  for (int y = 0, yt = 0; y < outHeight; ++y) {
    int yStep = yp;
    // The remainder is carried along in `yt`, and in `xt` below. Ten columns shrunk to four give
    // boxes of 2, 3, 2 and 3.
    if ((yt += yq) >= outHeight) {
      yt -= outHeight;
      ++yStep;
    }
    std::fill(sums.begin(), sums.end(), 0u);
    for (int i = 0; i < yStep; ++i, source += rowBytes)
      for (size_t j = 0; j < rowBytes; ++j) sums[j] += source[j];

    // The output may not be larger than the source, or this divides by zero. The quotient is cut,
    // so a box of three 255s gives 254.
    const uint64_t d0 = (uint64_t{1} << 23) / (yStep * xp);
    const uint64_t d1 = (uint64_t{1} << 23) / (yStep * (xp + 1));
    const uint32_t* in = sums.data();
    unsigned char* dest = out.data();
    for (int x = 0, xt = 0; x < outWidth; ++x) {
      int xStep = xp;
      uint64_t d = d0;
      if ((xt += xq) >= outWidth) {
        xt -= outWidth;
        ++xStep;
        d = d1;
      }
      for (int c = 0; c < components; ++c) {
        uint64_t sum = 0;
        for (int i = 0; i < xStep; ++i) sum += in[i * components + c];
        *dest++ = static_cast<unsigned char>((sum * d) >> 23);
      }
      in += xStep * components;
    }
    onRow(y, out.data());
  }
}

}  // namespace dw
