// The parts PageRenderer draws with: box shrinking, reduced JPEG decoding,
// the glyph cache.
#include <goo/gmem.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <string>
#include <vector>

#include "documents/fixtures.h"
#include "formats/box_shrink.h"
#include "formats/glyph_cache.h"
#include "formats/jpeg_codec.h"

namespace dw {
namespace {

std::vector<unsigned char> shrunk(const std::vector<unsigned char>& pixels, int width, int height,
                                  int components, int outWidth, int outHeight) {
  std::vector<unsigned char> out;
  shrinkByBoxes(pixels.data(), width, height, components, outWidth, outHeight,
                [&](int y, unsigned char* row) {
                  EXPECT_EQ(static_cast<size_t>(y) * outWidth * components, out.size());
                  out.insert(out.end(), row, row + static_cast<size_t>(outWidth) * components);
                });
  return out;
}

// Boxes of the whole ratio or one more, the larger ones last in each run;
// means in Splash's fixed point, rounded down (120 / 3 comes out 39).
TEST(BoxShrink, AveragesBoxesAsSplashDoes) {
  struct Case {
    const char* name;
    std::vector<unsigned char> pixels;
    int width, height, components, outWidth, outHeight;
    std::vector<unsigned char> expected;
  };
  const Case cases[] = {
      {"same size", {1, 2, 3, 4}, 4, 1, 1, 4, 1, {1, 2, 3, 4}},
      {"halves", {0, 255, 10, 20}, 4, 1, 1, 2, 1, {127, 15}},
      {"2 then 3", {10, 20, 30, 40, 50}, 5, 1, 1, 2, 1, {15, 39}},
      {"rows too", {0, 100, 50, 150}, 2, 2, 1, 1, 1, {75}},
      {"channels apart", {10, 200, 0, 30, 100, 0}, 2, 1, 3, 1, 1, {20, 150, 0}},
      {"3 rows to 2", {9, 3, 6}, 1, 3, 1, 1, 2, {9, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shrunk(c.pixels, c.width, c.height, c.components, c.outWidth, c.outHeight),
              c.expected);
  }
}

TEST(JpegReduced, DecodesAtTheSmallestScaleThatStaysLargeEnough) {
  std::string scan = fixtures::grayJpeg(2480, 3508);
  struct Case {
    int minWidth, minHeight;
    int width, height;  // 0: not reduced
  };
  const Case cases[] = {
      {954, 1349, 1240, 1754},   // an A4 page at 115 dpi: half size
      {1241, 1349, 1550, 2193},  // a column wider than half: 5/8
      {620, 877, 620, 877},      // exactly a quarter
      {2400, 3400, 0, 0},        // nearly full size: not worth it
      {100, 3508, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minWidth) + " x " + std::to_string(c.minHeight));
    auto pixels = decodeJpegReduced(scan, c.minWidth, c.minHeight);
    if (!c.width) {
      EXPECT_FALSE(pixels);
      continue;
    }
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, c.width);
    EXPECT_EQ(pixels->height, c.height);
    EXPECT_EQ(pixels->fullWidth, 2480);
    EXPECT_EQ(pixels->fullHeight, 3508);
    EXPECT_EQ(pixels->components, 1);
    EXPECT_EQ(pixels->bytes.size(), static_cast<size_t>(c.width) * c.height);
  }
}

// What TurboJPEG cannot decode whole, or decodes to other than grey or R, G,
// B, is left to poppler.
TEST(JpegReduced, LeavesDamagedAndCmykPicturesAlone) {
  std::string cut = fixtures::grayJpeg(2480, 3508);
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(decodeJpegReduced(cut, 954, 1349));
  EXPECT_FALSE(decodeJpegReduced("not a picture", 10, 10));

  std::vector<unsigned char> cmyk(size_t{1600} * 1600 * 4, 128);
  tjhandle h = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  ASSERT_EQ(tjCompress2(h, cmyk.data(), 1600, 0, 1600, TJPF_CMYK, &out, &size, TJSAMP_444, 85, 0),
            0);
  std::string jpeg(reinterpret_cast<char*>(out), size);
  tjFree(out);
  tjDestroy(h);
  EXPECT_FALSE(decodeJpegReduced(jpeg, 400, 400));
}

TEST(JpegEncoder, EncodesPagesOneAfterAnotherIntoItsBuffer) {
  JpegEncoder encoder;
  for (int width : {952, 40, 2000}) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * 30 * 3, 200);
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

GlyphKey keyOf(unsigned code, int xFrac) {
  GlyphKey key;
  key.fontNum = 12;
  key.matrix[0] = key.matrix[3] = 17.6;
  key.code = code;
  key.xFrac = xFrac;
  return key;
}

TEST(GlyphCache, KeepsACopyOfEachGlyphAndOfTheCharactersWithout) {
  GlyphCache cache;
  EXPECT_FALSE(cache.find(keyOf('A', 0)));

  // A bitmap Splash hands over: the cache takes it and frees it.
  SplashGlyphBitmap glyph{};
  glyph.w = 3;
  glyph.h = 2;
  glyph.aa = true;
  glyph.data = static_cast<unsigned char*>(gmalloc(6));
  std::memcpy(glyph.data, "abcdef", 6);
  glyph.freeData = true;
  const SplashGlyphBitmap* kept = cache.keep(keyOf('A', 0), &glyph);
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->freeData);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept->data), 6), "abcdef");

  auto found = cache.find(keyOf('A', 0));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, kept);
  EXPECT_FALSE(cache.find(keyOf('A', 1)));  // a quarter pixel along: another bitmap

  // A space has no bitmap; that is kept too, so it is not asked for again.
  EXPECT_EQ(cache.keep(keyOf(' ', 0), nullptr), nullptr);
  found = cache.find(keyOf(' ', 0));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, nullptr);
}

}  // namespace
}  // namespace dw
