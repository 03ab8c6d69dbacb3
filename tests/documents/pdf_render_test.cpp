#include "documents/pdf_render.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "documents/fixtures.h"
#include "documents/read_limits.h"

namespace dw {
namespace {

using fixtures::pdfOf;
using fixtures::PdfPage;

// The pixels of a rendered page, decoded as `format` (TJPF_GRAY or TJPF_RGB).
std::vector<unsigned char> pixelsOf(const PageImage& image, TJPF format) {
  tjhandle h = tjInitDecompress();
  auto bytes = reinterpret_cast<const unsigned char*>(image.jpeg.data());
  int w = 0, ht = 0, sub = 0, space = 0;
  std::vector<unsigned char> pixels;
  if (tjDecompressHeader3(h, bytes, image.jpeg.size(), &w, &ht, &sub, &space) == 0 &&
      w == image.width && ht == image.height) {
    pixels.resize(static_cast<size_t>(w) * ht * tjPixelSize[format]);
    if (tjDecompress2(h, bytes, image.jpeg.size(), pixels.data(), w, 0, ht, format, 0) != 0)
      pixels.clear();
  }
  tjDestroy(h);
  return pixels;
}

// A colour JPEG, `width` x `height`: red above, blue below.
std::string redOverBlueJpeg(int width, int height) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    bool top = i < rgb.size() / 6;
    rgb[3 * i] = top ? 220 : 30;
    rgb[3 * i + 1] = 40;
    rgb[3 * i + 2] = top ? 30 : 210;
  }
  tjhandle h = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(h, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
  std::string jpeg(reinterpret_cast<char*>(out), size);
  tjFree(out);
  tjDestroy(h);
  return jpeg;
}

TEST(PdfRender, DrawsAtScale16OntoWhiteAsJpeg) {
  auto pdf = PdfDocument::open("a.pdf", pdfOf({{{}}}));  // one blank A4 page
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  EXPECT_EQ(image->width, 952);  // 595 pt x 1.6
  EXPECT_EQ(image->height, 1347);
  auto grey = pixelsOf(*image, TJPF_GRAY);
  ASSERT_FALSE(grey.empty());
  EXPECT_GE(grey[grey.size() / 2], 250);  // white, not transparent black
}

// Text set at the top left lands there, dark on white, and nowhere else: a
// wrong pixel layout between poppler and the encoder shifts or repeats it.
TEST(PdfRender, DrawsTextWhereThePageHasIt) {
  auto pdf = PdfDocument::open("t.pdf", pdfOf({{{"IN THE HIGH COURT OF LAGOS STATE"}}}));
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  auto grey = pixelsOf(*image, TJPF_GRAY);
  ASSERT_FALSE(grey.empty());
  auto darkest = [&](int x0, int y0, int x1, int y1) {
    int d = 255;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) d = std::min<int>(d, grey[size_t(y) * image->width + x]);
    return d;
  };
  // The line sits 56 pt from the left and 52 pt from the top: at 1.6 that is
  // about x 90-400, y 70-90.
  EXPECT_LT(darkest(80, 60, 420, 100), 100);
  EXPECT_GT(darkest(500, 0, image->width, image->height), 230);
  EXPECT_GT(darkest(0, 120, image->width, image->height), 230);
}

// A colour scan keeps its colours: red stays red and blue stays blue.
TEST(PdfRender, KeepsTheColoursOfAColourScan) {
  PdfPage scan;
  scan.jpeg = redOverBlueJpeg(400, 566);
  scan.jpegWidth = 400;
  scan.jpegHeight = 566;
  scan.colour = true;
  auto pdf = PdfDocument::open("colour.pdf", pdfOf({scan}));
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  auto rgb = pixelsOf(*image, TJPF_RGB);
  ASSERT_FALSE(rgb.empty());
  // The red, green and blue of the pixel at (x, y).
  auto at = [&](int x, int y) {
    const unsigned char* p = &rgb[(size_t(y) * image->width + x) * 3];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  auto red = at(image->width / 2, image->height / 4);
  auto blue = at(image->width / 2, image->height * 3 / 4);
  EXPECT_GT(red[0], 190);
  EXPECT_LT(red[2], 70);
  EXPECT_LT(blue[0], 70);
  EXPECT_GT(blue[2], 180);
}

TEST(PdfRender, DrawsAGiantPageWithinThePixelLimit) {
  PdfPage poster;
  poster.widthPt = poster.heightPt = 14400;  // 200 inches square, the most PDF allows
  auto pdf = PdfDocument::open("poster.pdf", pdfOf({poster}));
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  EXPECT_LE(int64_t{image->width} * image->height, kMaxPagePixels);
  EXPECT_GE(int64_t{image->width} * image->height, kMaxPagePixels * 99 / 100);
  EXPECT_EQ(image->width, image->height);
}

TEST(PdfRender, HandsPagesOnInOrderFromSeveralThreads) {
  std::vector<PdfPage> pages;
  for (int i = 1; i <= 7; ++i) pages.push_back({{"Page " + std::to_string(i)}});
  std::vector<int> seen;
  Status s = renderPages("b.pdf", pdfOf(pages), 3, [&](int page, PageImage image) {
    EXPECT_FALSE(image.jpeg.empty());
    seen.push_back(page);
  });
  EXPECT_TRUE(s) << s.message();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(renderPages("b.pdf", "junk", 2, [](int, PageImage) {}));
}

}  // namespace
}  // namespace dw
