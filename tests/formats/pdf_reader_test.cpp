/*
 * Checks the PDF text reader on PDFs built in memory: the lines, page breaks and page count it
 * gives, the message for bytes it refuses, and what it still reads once a file's tail is gone.
 */
#include "formats/pdf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

using ::testing::HasSubstr;

using fixtures::pdfOf;
using fixtures::PdfPage;

TEST(PdfReader, GivesLinesInReadingOrderWithLineEnds) {
  auto pdf = PdfDocument::open(
      "a.pdf", pdfOf({{{"IN THE HIGH COURT", "SUIT NO: LD/1/2026"}}, {{"WRIT OF SUMMONS"}}}));
  // ASSERT rather than EXPECT, since the lines below dereference the result.
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf->pageCount(), 2);
  // Pages count from 1, and each line of the page is one item.
  auto items = pdf->textItems(1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "IN THE HIGH COURT");
  EXPECT_TRUE(items[0].endOfLine);
  // Asking for 4 of 2 pages gives both; a further line end closes each page.
  EXPECT_EQ(pdf->text(4), "IN THE HIGH COURT\nSUIT NO: LD/1/2026\n\nWRIT OF SUMMONS\n\n");
}

TEST(PdfReader, RefusesFilesItCannotOpenNamingThem) {
  std::string good = pdfOf({{{"Hello"}}});
  struct Row {
    std::string bytes;
    const char* message;
  };
  // Row is spelled out because bare braces would leave the loop no type to deduce.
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

// Unlike the bare header and end marker refused above, this file still has its page objects.
TEST(PdfReader, ReadsWhatSurvivesOfATruncatedFile) {
  std::string whole = pdfOf({{{"First page"}}, {{"Second page"}}});
  // Without the pointer to its cross-reference table poppler rebuilds the table.
  auto pdf = PdfDocument::open("cut.pdf", whole.substr(0, whole.find("startxref")));
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf->pageCount(), 2);
  EXPECT_THAT(pdf->text(1), HasSubstr("First page"));
}

}  // namespace
}  // namespace dw
