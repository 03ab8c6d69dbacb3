/*
 * Checks reading text from PDF files and drawing their pages as JPEG images, using PDFs written by
 * the fixtures. A test opens a PdfDocument, then asks it for text or hands it to renderPage;
 * renderPages instead takes the raw bytes and works on several threads. The drawing tests decode
 * the JPEG again and look at pixels, so they cover the path from poppler's bitmap to the encoded
 * picture.
 */
#include "documents/pdf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "documents/fixtures.h"
#include "documents/pdf_render.h"
#include "documents/read_limits.h"

namespace dw {
namespace {

using ::testing::HasSubstr;

using fixtures::pdfOf;
using fixtures::PdfPage;

TEST(PdfReader, GivesLinesInReadingOrderWithLineEnds) {
  auto pdf = PdfDocument::open(
      "a.pdf", pdfOf({{{"IN THE HIGH COURT", "SUIT NO: LD/1/2026"}}, {{"WRIT OF SUMMONS"}}}));
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf->pageCount(), 2);
  // Pages are numbered from 1, here and in renderPage.
  auto items = pdf->textItems(1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "IN THE HIGH COURT");
  EXPECT_TRUE(items[0].endOfLine);
  // Asking for four pages of a two-page file gives the two there are. Each line ends in a newline,
  // and each page adds one more.
  EXPECT_EQ(pdf->text(4), "IN THE HIGH COURT\nSUIT NO: LD/1/2026\n\nWRIT OF SUMMONS\n\n");
}

// A locked file must be told apart from a damaged one, because the user can remove a password.
// Empty input, a header with no objects and bytes of another format all count as damaged.
TEST(PdfReader, RefusesFilesItCannotOpenNamingThem) {
  std::string good = pdfOf({{{"Hello"}}});
  struct Row {
    std::string bytes;
    const char* message;
  };
  for (const auto& row : {
           Row{"", "x.pdf could not be read: it is damaged or is not a valid PDF file."},
           Row{"%PDF-1.4\n%%EOF",
               "x.pdf could not be read: it is damaged or is not a valid PDF file."},
           Row{"PK\x03\x04 not a pdf",
               "x.pdf could not be read: it is damaged or is not a valid PDF file."},
           Row{pdfOf({{{"Hello"}}}, true),
               "x.pdf is password-protected. Remove the password, save it and upload it again."},
       }) {
    auto pdf = PdfDocument::open("x.pdf", row.bytes);
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.message(), row.message);
  }
}

TEST(PdfReader, ReadsWhatSurvivesOfATruncatedFile) {
  std::string whole = pdfOf({{{"First page"}}, {{"Second page"}}});
  // Without the pointer to its cross-reference table poppler rebuilds the table.
  auto pdf = PdfDocument::open("cut.pdf", whole.substr(0, whole.find("startxref")));
  // The cut removes the pointer and the end mark but leaves every object whole, so both pages must
  // still be found.
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf->pageCount(), 2);
  EXPECT_THAT(pdf->text(1), HasSubstr("First page"));
}

TEST(PdfRender, DrawsAtScale16OntoWhiteAsJpeg) {
  auto pdf = PdfDocument::open("a.pdf", pdfOf({{{}}}));  // one blank A4 page
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  EXPECT_EQ(image->width, 952);  // 595 pt x 1.6
  // 842 x 1.6 is 1347.2, and the fraction is dropped.
  EXPECT_EQ(image->height, 1347);

  tjhandle h = tjInitDecompress();
  int w, ht, sub, space;
  ASSERT_EQ(tjDecompressHeader3(h, reinterpret_cast<const unsigned char*>(image->jpeg.data()),
                                image->jpeg.size(), &w, &ht, &sub, &space),
            0);
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * ht * 3);
  ASSERT_EQ(tjDecompress2(h, reinterpret_cast<const unsigned char*>(image->jpeg.data()),
                          image->jpeg.size(), rgb.data(), w, 0, ht, TJPF_RGB, 0),
            0);
  tjDestroy(h);
  EXPECT_EQ(w, 952);
  // The middle sample of a blank page shows the background. The limit is 250 rather than 255
  // because JPEG does not keep values exactly.
  EXPECT_GE(rgb[rgb.size() / 2], 250);  // white, not transparent black
}

// Text set at the top left lands there, dark on white, and nowhere else: a
// wrong pixel layout between poppler and the encoder shifts or repeats it.
TEST(PdfRender, DrawsTextWhereThePageHasIt) {
  auto pdf = PdfDocument::open("t.pdf", pdfOf({{{"IN THE HIGH COURT OF LAGOS STATE"}}}));
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  tjhandle h = tjInitDecompress();
  std::vector<unsigned char> grey(static_cast<size_t>(image->width) * image->height);
  ASSERT_EQ(
      tjDecompress2(h, reinterpret_cast<const unsigned char*>(image->jpeg.data()),
                    image->jpeg.size(), grey.data(), image->width, 0, image->height, TJPF_GRAY, 0),
      0);
  tjDestroy(h);
  // Gives the lowest grey value in a rectangle whose right and bottom edges are excluded, so one
  // dark pixel is enough to lower it. An empty rectangle gives 255.
  auto darkest = [&](int x0, int y0, int x1, int y1) {
    int d = 255;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) d = std::min<int>(d, grey[size_t(y) * image->width + x]);
    return d;
  };
  // The line sits 56 pt from the left and 52 pt from the top: at 1.6 that is
  // about x 90-400, y 70-90.
  EXPECT_LT(darkest(80, 60, 420, 100), 100);
  // To the right of the line and below it nothing may be dark. The margin under 255 leaves room
  // for JPEG noise.
  EXPECT_GT(darkest(500, 0, image->width, image->height), 230);
  EXPECT_GT(darkest(0, 120, image->width, image->height), 230);
}

// At the usual scale of 1.6 this page would be 14400 x 1.6 = 23040 pixels a side, about 531
// million in all, so the scale has to come down.
TEST(PdfRender, DrawsAGiantPageWithinThePixelLimit) {
  PdfPage poster;
  poster.widthPt = poster.heightPt = 14400;  // 200 inches square, the most PDF allows
  auto pdf = PdfDocument::open("poster.pdf", pdfOf({poster}));
  ASSERT_TRUE(pdf);
  auto image = renderPage(*pdf, 1);
  ASSERT_TRUE(image) << image.message();
  EXPECT_LE(int64_t{image->width} * image->height, kMaxPagePixels);
  // The lower bound shows that the page is reduced just as far as the limit demands. The product
  // is taken in 64 bits to avoid overflow.
  EXPECT_GE(int64_t{image->width} * image->height, kMaxPagePixels * 99 / 100);
  EXPECT_EQ(image->width, image->height);
}

TEST(PdfRender, HandsPagesOnInOrderFromSeveralThreads) {
  std::vector<PdfPage> pages;
  for (int i = 1; i <= 7; ++i) pages.push_back({{"Page " + std::to_string(i)}});
  // The callback appends here without a lock, so the test relies on pages being handed over one at
  // a time. Seven pages on three threads may finish out of order but must arrive in order.
  std::vector<int> seen;
  Status s = renderPages("b.pdf", pdfOf(pages), 3, [&](int page, PageImage image) {
    EXPECT_FALSE(image.jpeg.empty());
    seen.push_back(page);
  });
  EXPECT_TRUE(s) << s.message();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Bytes that are no PDF must come back as a failed status.
  EXPECT_FALSE(renderPages("b.pdf", "junk", 2, [](int, PageImage) {}));
}

}  // namespace
}  // namespace dw
