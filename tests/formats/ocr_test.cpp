/*
 * Draws scanned PDF pages to grey pictures, recognises them and checks the words, their boxes and
 * the turn that was found. The helper follows the order open, isScan, drawGrey, recognise, and one
 * dpi value goes to both of the last two. Further tests hand recognise pictures built by hand, and
 * check on a mixed PDF which pages isScan accepts.
 */
#include "formats/ocr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/pdf_render.h"
#include "scan_fixture.h"

namespace dw {
namespace {

using ::testing::HasSubstr;

// A scan read at 200 dpi, as filing reads one.
OcrPage read(const std::string& pdf) {
  auto renderer = PageRenderer::open("scan.pdf", pdf);
  EXPECT_TRUE(renderer) << renderer.message();
  EXPECT_TRUE(renderer->isScan(1));
  int dpi = 200;
  auto grey = renderer->drawGrey(1, dpi);
  EXPECT_TRUE(grey) << grey.message();
  auto page = recognise(*grey, dpi);
  EXPECT_TRUE(page) << page.message();
  return page ? *page : OcrPage{};
}

TEST(Ocr, ReadsAScanCleanRoughAndTurned) {
  struct Case {
    const char* what;
    fixtures::ScanSpec spec;
    int turned;
  };
  // The last number is the turn still needed to bring the page upright, so it completes the
  // circle: a page fed in at 90 expects 270, and one at 180 expects 180.
  const Case cases[] = {
      {"clean", {fixtures::kWritLines}, 0},
      {"rough", {fixtures::kWritLines, true, 0, 45}, 0},
      {"fed in sideways", {fixtures::kWritLines, true, 90, 60}, 270},
      {"upside down", {fixtures::kWritLines, false, 180}, 180},
  };
  for (const Case& c : cases) {
    OcrPage page = read(fixtures::scannedPdf({c.spec}));
    std::string text = page.text();
    EXPECT_THAT(text, HasSubstr("LD/2741/GCM/2026")) << c.what << "\n" << text;
    EXPECT_THAT(text, HasSubstr("WRIT OF SUMMONS")) << c.what;
    EXPECT_THAT(text, HasSubstr("IKEJA JUDICIAL DIVISION")) << c.what;
    EXPECT_EQ(page.turned, c.turned) << c.what;
    ASSERT_FALSE(page.words.empty());
    // Boxes lie within the upright picture, and lines start where they do.
    for (const OcrWord& w : page.words) {
      EXPECT_LT(w.left, w.right);
      EXPECT_LT(w.top, w.bottom);
      EXPECT_LE(w.right, page.width);
      EXPECT_LE(w.bottom, page.height);
    }
    EXPECT_TRUE(page.words.front().startsLine);
  }
}

TEST(Ocr, APictureWithoutTypeGivesNoWords) {
  // At 200 dpi, 1654 by 2339 pixels is an A4 sheet; 250 is an even, nearly white grey.
  GreyImage blank{1654, 2339, std::vector<uint8_t>(1654 * 2339, 250)};
  auto page = recognise(blank, 200);
  ASSERT_TRUE(page) << page.message();
  EXPECT_EQ(page->text(), "");
  // Grain all over (a photograph, a grey sheet): no words, and none made up.
  GreyImage grain{1654, 2339, {}};
  grain.pixels.resize(static_cast<size_t>(grain.width) * grain.height);
  uint32_t seed = 7;
  // The fixed seed makes the same grain on every run. The top eight bits, taken modulo 96, give
  // greys from 160 to 255, and the unsigned product may wrap without harm.
  for (auto& p : grain.pixels)
    p = static_cast<uint8_t>(160 + ((seed = seed * 1664525u + 1013904223u) >> 24) % 96);
  auto photo = recognise(grain, 200);
  ASSERT_TRUE(photo) << photo.message();
  EXPECT_EQ(photo->text(), "");
  // Ten by ten promises 100 pixels but the buffer is empty, so an error is expected, not an empty
  // page.
  EXPECT_FALSE(recognise(GreyImage{10, 10, {}}, 200));
}

TEST(Ocr, TypedPagesAndSmallPicturesAreNotScans) {
  fixtures::PdfPage logo;
  logo.jpeg = fixtures::grayJpeg(248, 351);
  logo.jpegWidth = 248;
  logo.jpegHeight = 351;
  // Each page is a copy of the one before with one thing changed. The last two carry the same
  // large picture and differ only in their typed lines, so the text alone must decide between
  // them.
  fixtures::PdfPage typedOverScan = logo;
  typedOverScan.jpeg = fixtures::grayJpeg(1240, 1754);
  typedOverScan.jpegWidth = 1240;
  typedOverScan.jpegHeight = 1754;
  typedOverScan.lines = fixtures::kWritLines;
  fixtures::PdfPage scan = typedOverScan;
  scan.lines = {"Page 1"};
  auto renderer = PageRenderer::open(
      "mixed.pdf", fixtures::pdfOf({{fixtures::kWritLines}, logo, typedOverScan, scan}));
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->isScan(1));  // typed
  EXPECT_FALSE(renderer->isScan(2));  // a small picture alone
  EXPECT_FALSE(renderer->isScan(3));  // a scan already carrying its text
  EXPECT_TRUE(renderer->isScan(4));   // a scan with a page number stamped on
}

}  // namespace
}  // namespace dw
