#include "formats/pdf_render.h"

#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "documents/fixtures.h"
#include "formats/read_limits.h"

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

// Page `page` of `pdf` as poppler-cpp draws it with a renderer made for that
// page alone, the way pages were drawn before PageRenderer, through the same
// JPEG encoding; decoded to R, G, B.
std::vector<unsigned char> drawnByPopplerCpp(const std::string& pdf, int page) {
  std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
  if (!doc) return {};
  std::unique_ptr<poppler::page> p(doc->create_page(page - 1));
  if (!p) return {};
  poppler::page_renderer renderer;
  renderer.set_render_hints(poppler::page_renderer::antialiasing |
                            poppler::page_renderer::text_antialiasing);
  renderer.set_paper_color(0xFFFFFFFF);
  renderer.set_image_format(poppler::image::format_rgb24);
  poppler::image image = renderer.render_page(p.get(), 72 * kPageScale, 72 * kPageScale);
  if (!image.is_valid()) return {};
  tjhandle h = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(h, reinterpret_cast<const unsigned char*>(image.const_data()), image.width(),
              image.bytes_per_row(), image.height(), TJPF_RGB, &out, &size, TJSAMP_420,
              kJpegQuality, 0);
  PageImage encoded{image.width(), image.height(), std::string(reinterpret_cast<char*>(out), size)};
  tjFree(out);
  tjDestroy(h);
  return pixelsOf(encoded, TJPF_RGB);
}

// How far two images of the same size are apart: the mean absolute
// difference of a channel (the largest of the three means) and the largest.
struct Difference {
  double mean = 0;
  int max = 0;
};

Difference differenceOf(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size() || a.empty()) return {255, 255};
  double sums[3] = {};
  Difference d;
  for (size_t i = 0; i < a.size(); ++i) {
    int diff = std::abs(int{a[i]} - int{b[i]});
    sums[i % 3] += diff;
    d.max = std::max(d.max, diff);
  }
  d.mean = *std::max_element(sums, sums + 3) / static_cast<double>(a.size() / 3);
  return d;
}

// A PDF of A4 pages drawn by `contents` (one content stream a page), with
// Helvetica as /F1 and Times-Roman as /F2.
std::string pdfDrawing(const std::vector<std::string>& contents) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>"};
  std::string kids;
  for (const auto& content : contents) {
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "\nendstream");
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
        "/F2 4 0 R >> >> /Contents " +
        std::to_string(objects.size()) + " 0 R >>");
    kids += std::to_string(objects.size()) + " 0 R ";
  }
  objects[1] =
      "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>";
  std::string pdf = "%PDF-1.4\n";
  std::string xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    char line[32];
    snprintf(line, sizeof line, "%010zu 00000 n \n", pdf.size());
    xref += line;
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t start = pdf.size();
  return pdf + xref + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// A scan, `width` x `height`: a soft diagonal wash (colour) or grey paper,
// with dark bars where lines of type would be, their edges between pixels
// once shrunk.
std::string scanJpeg(int width, int height, bool colour) {
  const int components = colour ? 3 : 1;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * components);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool type = x > width / 8 && x < width * 7 / 8 && y > height / 10 && (y * 37 / height) % 2;
      unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * components];
      if (type) {
        std::fill_n(p, components, 30);
      } else if (colour) {
        p[0] = static_cast<unsigned char>(150 + x * 100 / width);
        p[1] = static_cast<unsigned char>(240 - y * 90 / height);
        p[2] = static_cast<unsigned char>(200 + (x + y) * 50 / (width + height));
      } else {
        p[0] = 235;
      }
    }
  tjhandle h = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(h, pixels.data(), width, 0, height, colour ? TJPF_RGB : TJPF_GRAY, &out, &size,
              colour ? TJSAMP_420 : TJSAMP_GRAY, 90, 0);
  std::string jpeg(reinterpret_cast<char*>(out), size);
  tjFree(out);
  tjDestroy(h);
  return jpeg;
}

TEST(PdfRender, DrawsAtScale16OntoWhiteAsJpeg) {
  auto pages = PageRenderer::open("a.pdf", pdfOf({{{}}}));  // one blank A4 page
  ASSERT_TRUE(pages) << pages.message();
  auto image = pages->render(1);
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
  auto pages = PageRenderer::open("t.pdf", pdfOf({{{"IN THE HIGH COURT OF LAGOS STATE"}}}));
  ASSERT_TRUE(pages) << pages.message();
  auto image = pages->render(1);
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
  auto pages = PageRenderer::open("colour.pdf", pdfOf({scan}));
  ASSERT_TRUE(pages) << pages.message();
  auto image = pages->render(1);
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

// A renderer kept across pages keeps the glyphs it has drawn: a page drawn
// again after others is the same to the byte, and every page looks as a
// renderer made for it alone draws it.
TEST(PdfRender, TextPagesLookAsAFreshRendererDrawsThem) {
  std::string pdf = pdfOf({{{"IN THE HIGH COURT OF LAGOS STATE", "SUIT NO: LD/1234/2026"}},
                           {{"BETWEEN", "ADEBAYO OKAFOR ........ CLAIMANT", "AND"}},
                           {{"IN THE HIGH COURT OF LAGOS STATE", "HOLDEN AT IKEJA"}}});
  auto pages = PageRenderer::open("t.pdf", pdf);
  ASSERT_TRUE(pages) << pages.message();
  std::vector<PageImage> drawn;
  for (int page : {1, 2, 3, 1}) {
    auto image = pages->render(page);
    ASSERT_TRUE(image) << image.message();
    drawn.push_back(std::move(*image));
  }
  EXPECT_EQ(drawn[3].jpeg, drawn[0].jpeg);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    Difference d = differenceOf(pixelsOf(drawn[page - 1], TJPF_RGB), drawnByPopplerCpp(pdf, page));
    // Only rounding: the page is drawn straight onto white where poppler-cpp
    // lays a transparent page over white.
    EXPECT_LT(d.mean, 0.05);
    EXPECT_LE(d.max, 24);
  }
}

// Glyphs are kept by font, size, slant and place within a pixel: text that
// changes font or size, by Tf, by the matrix or by restoring a saved state,
// is drawn with the glyphs of the font it is in, and text Splash draws its
// own way (stroked, outlined) stays as it was.
TEST(PdfRender, KeptGlyphsFollowEveryChangeOfFont) {
  std::string pdf = pdfDrawing({
      "BT /F1 11 Tf 56 790 Td (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "BT /F1 24 Tf 56 740 Td (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "q 0.5 0 0 0.5 0 0 cm BT /F1 11 Tf 112 1380 Td (IN THE HIGH COURT OF LAGOS) Tj ET Q\n"
      "BT /F2 11 Tf 56 660 Td (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "BT /F1 11 Tf 56 620 Td q /F1 30 Tf (A) Tj Q (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "BT 1 0 0.3 1 56 580 Tm /F1 11 Tf (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "BT /F1 18 Tf 2 Tr 56 540 Td (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "BT /F1 11.3 Tf 56.3 500 Td (IN THE HIGH COURT OF LAGOS) Tj ET",
      "BT /F2 24 Tf 56 790 Td (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "BT /F1 11 Tf 56.5 740 Td (IN THE HIGH COURT OF LAGOS) Tj ET\n"
      "1 0 0 rg BT /F1 11 Tf 56 700 Td (IN THE HIGH COURT OF LAGOS) Tj ET",
  });
  auto pages = PageRenderer::open("fonts.pdf", pdf);
  ASSERT_TRUE(pages) << pages.message();
  for (int page : {1, 2, 1}) {
    SCOPED_TRACE(page);
    auto image = pages->render(page);
    ASSERT_TRUE(image) << image.message();
    Difference d = differenceOf(pixelsOf(*image, TJPF_RGB), drawnByPopplerCpp(pdf, page));
    EXPECT_LT(d.mean, 0.05);
    EXPECT_LE(d.max, 24);
  }
}

// A scan finer than the page is decoded at a reduced size and shrunk from
// there; it must look as poppler draws the full scan: the same colours, the
// bars of type in the same rows (give or take the row an edge half covers),
// differences only along their edges.
TEST(PdfRender, ScansDecodedSmallerLookAsTheFullScanDrawn) {
  struct Case {
    const char* name;
    int width, height;
    bool colour;
  };
  const Case cases[] = {
      {"300-dpi colour", 2480, 3508, true},  // decoded at 1/2
      {"300-dpi grey", 2480, 3508, false},
      {"150-dpi colour", 1240, 1754, true},  // at 7/8
      {"600-dpi grey", 4960, 7016, false},   // at 1/4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfPage scan;
    scan.jpeg = scanJpeg(c.width, c.height, c.colour);
    scan.jpegWidth = c.width;
    scan.jpegHeight = c.height;
    scan.colour = c.colour;
    std::string pdf = pdfOf({scan});
    auto pages = PageRenderer::open("scan.pdf", pdf);
    ASSERT_TRUE(pages) << pages.message();
    auto image = pages->render(1);
    ASSERT_TRUE(image) << image.message();
    auto ours = pixelsOf(*image, TJPF_RGB);
    auto theirs = drawnByPopplerCpp(pdf, 1);
    Difference d = differenceOf(ours, theirs);
    // Measured 1.9 to 2.3: a bar's edge shrunk from a smaller copy falls a
    // little differently; a picture shifted or scaled by one pixel is 4 or more.
    EXPECT_LT(d.mean, 3);
    // The rows where the middle column turns dark: the bars' top edges.
    auto barTops = [&](const std::vector<unsigned char>& rgb) {
      std::vector<int> rows;
      for (int y = 1; y < image->height; ++y) {
        auto green = [&](int row) {
          return rgb[(size_t(row) * image->width + image->width / 2) * 3 + 1];
        };
        if (green(y) < 128 && green(y - 1) >= 128) rows.push_back(y);
      }
      return rows;
    };
    auto ourTops = barTops(ours), theirTops = barTops(theirs);
    ASSERT_EQ(ourTops.size(), 17u);
    ASSERT_EQ(theirTops.size(), 17u);
    for (size_t i = 0; i < ourTops.size(); ++i) EXPECT_NEAR(ourTops[i], theirTops[i], 1) << i;
  }
}

// A scan whose JPEG is cut short is left to poppler's own decoder, which
// shows what survives, as before.
TEST(PdfRender, DrawsWhatSurvivesOfADamagedScanAsBefore) {
  PdfPage scan;
  scan.jpeg = scanJpeg(2480, 3508, true);
  scan.jpeg.resize(scan.jpeg.size() / 2);
  scan.jpegWidth = 2480;
  scan.jpegHeight = 3508;
  scan.colour = true;
  std::string pdf = pdfOf({scan});
  auto pages = PageRenderer::open("cut.pdf", pdf);
  ASSERT_TRUE(pages) << pages.message();
  auto image = pages->render(1);
  ASSERT_TRUE(image) << image.message();
  Difference d = differenceOf(pixelsOf(*image, TJPF_RGB), drawnByPopplerCpp(pdf, 1));
  EXPECT_LT(d.mean, 0.05);
}

TEST(PdfRender, DrawsAGiantPageWithinThePixelLimit) {
  PdfPage poster;
  poster.widthPt = poster.heightPt = 14400;  // 200 inches square, the most PDF allows
  auto pages = PageRenderer::open("poster.pdf", pdfOf({poster}));
  ASSERT_TRUE(pages) << pages.message();
  auto image = pages->render(1);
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
    return Status::ok();
  });
  EXPECT_TRUE(s) << s.message();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(renderPages("b.pdf", "junk", 2, [](int, PageImage) { return Status::ok(); }));
  // What the taker of the pages answers stops the rendering and is the result.
  seen.clear();
  s = renderPages("b.pdf", pdfOf(pages), 3, [&](int page, PageImage) {
    seen.push_back(page);
    return page == 2 ? Status::error("no room") : Status::ok();
  });
  EXPECT_EQ(s.message(), "no room");
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace dw
