// The parts PageRenderer draws with.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <string>
#include <vector>

#include "documents/jpeg_codec.h"

namespace dw {
namespace {

TEST(JpegEncoder, EncodesPagesOneAfterAnotherIntoItsBuffer) {
  JpegEncoder encoder;
  // The widths go down and then up, so one encoder meets a page smaller than the last and then one
  // larger than both before it.
  for (int width : {952, 40, 2000}) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * 30 * 3, 200);
    // Rows are packed without padding, so the stride is width * 3: 2856 bytes for a width of 952.
    auto jpeg = encoder.encode(rgb.data(), width, 30, width * 3, 85);
    ASSERT_TRUE(jpeg) << jpeg.message();
    tjhandle h = tjInitDecompress();
    int w = 0, ht = 0, sub = 0, space = 0;
    EXPECT_EQ(tjDecompressHeader3(h, reinterpret_cast<const unsigned char*>(jpeg->data()),
                                  jpeg->size(), &w, &ht, &sub, &space),
              0);
    tjDestroy(h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(sub, TJSAMP_420);
  }
}

}  // namespace
}  // namespace dw
