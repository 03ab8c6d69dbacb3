/*
 * Feeds hand-written sheet XML, zipped into a workbook by xlsxOf, to readXlsx and compares the
 * sheets that come back. The cases cover cell types, dates, cell positions, shared strings, and
 * the refusal of oversized or damaged files. One test carries a sheet on into sheetHtml, so the
 * number formats and merges read from the file are checked in the table it produces. Most tests
 * share the style tables below, which cells refer to by position.
 */
#include "formats/xlsx_reader.h"

#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

using fixtures::xlsxOf;
using fixtures::XlsxSheet;

// A cell's s attribute is an index into this list, counted from 0, so the order matters: s="1" is
// built-in date format 14, s="2" is custom format 164, s="3" is built-in number format 4 and s="4"
// is custom format 165. Inserting an entry would change the meaning of the cells in the tests.
const char* kXfs =
    "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"4\"/>"
    "<xf numFmtId=\"165\"/>";
// Format 165 has a d in the quoted text and another in the colour name [Red]; neither may turn its
// number into a date.
const char* kFormats =
    "<numFmt numFmtId=\"164\" formatCode=\"d mmmm yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"[Red]&quot;day&quot;0.00\"/>";

TEST(XlsxReader, ReadsEachKindOfCell) {
  std::string data =
      "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\" "
      "t=\"inlineStr\"><is><t>inline</t></is></c>"
      "<c r=\"D2\"><v>42.5</v></c><c r=\"E2\" t=\"b\"><v>1</v></c><c r=\"F2\" "
      "t=\"e\"><v>#DIV/0!</v></c>"
      "<c r=\"G2\" t=\"str\"><v>formula text</v></c></row>"
      "<row r=\"3\"><c r=\"B3\" s=\"1\"><v>46083</v></c><c r=\"C3\" s=\"2\"><v>46083.75</v></c>"
      "<c r=\"D3\" s=\"4\"><v>46083</v></c><c r=\"E3\" t=\"d\"><v>2026-03-02T18:00:00</v></c>"
      "<c r=\"F3\" s=\"1\"/></row>";
  auto book = readXlsx("a.xlsx", xlsxOf({{"Register", data}}, {"shared"}, kXfs, kFormats));
  ASSERT_TRUE(book) << book.message();
  ASSERT_EQ(book->sheets.size(), 1u);
  const Sheet& s = book->sheets[0];
  EXPECT_EQ(s.name, "Register");
  ASSERT_EQ(s.rows.size(), 2u);  // the used range starts at B2
  // Columns B to G, so index 0 in a row is column B.
  ASSERT_EQ(s.rows[0].size(), 6u);
  EXPECT_EQ(s.rows[0][0], CellValue(std::string("shared")));
  EXPECT_EQ(s.rows[0][1], CellValue(std::string("inline")));
  EXPECT_EQ(s.rows[0][2], CellValue(42.5));
  EXPECT_EQ(s.rows[0][3], CellValue(true));
  EXPECT_EQ(s.rows[0][4], CellValue(std::string("#DIV/0!")));
  EXPECT_EQ(s.rows[0][5], CellValue(std::string("formula text")));
  EXPECT_EQ(s.rows[1][0], CellValue(DateTime{{2026, 3, 2}, 0}));          // built-in date format
  EXPECT_EQ(s.rows[1][1], CellValue(DateTime{{2026, 3, 2}, 18 * 3600}));  // custom date format
  EXPECT_EQ(s.rows[1][2], CellValue(46083.0));  // "day"0.00 is no date: the quoted d is text
  EXPECT_EQ(s.rows[1][3], CellValue(DateTime{{2026, 3, 2}, 18 * 3600}));
  // F3 has a date style but no value, and comes back as an empty cell, not as a date of serial 0.
  EXPECT_EQ(s.rows[1][4], CellValue());
}

// The 1900 system counts a 29 February 1900 that never existed as serial 60, so 59 is 28 February
// and 61 is 1 March. The 1904 system starts at 0 and runs 1462 days behind: 46083 - 1462 = 44621,
// the same day in 2026.
TEST(XlsxReader, DatesInBothSystems) {
  struct Row {
    const char* serial;
    bool date1904;
    CivilDate want;
  };
  for (auto row : {
           Row{"1", false, {1900, 1, 1}},
           Row{"59", false, {1900, 2, 28}},
           Row{"61", false, {1900, 3, 1}},
           Row{"46083", false, {2026, 3, 2}},
           Row{"0", true, {1904, 1, 1}},
           Row{"44621", true, {2026, 3, 2}},
       }) {
    auto book =
        readXlsx("d.xlsx", xlsxOf({{"S", std::string("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>") +
                                             row.serial + "</v></c></row>"}},
                                  {}, kXfs, "", row.date1904));
    ASSERT_TRUE(book) << book.message();
    EXPECT_EQ(book->sheets[0].rows[0][0], CellValue(DateTime{row.want, 0})) << row.serial;
  }
}

// Two cells, A1 and C4, span four rows of three columns, and the rows between them are filled with
// empty cells. A sheet without rows still keeps its place in the list.
TEST(XlsxReader, KeepsBlankRowsAndWorkbookOrder) {
  auto book = readXlsx("b.xlsx", xlsxOf({{"Second",
                                          "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                          "<row r=\"4\"><c r=\"C4\"><v>2</v></c></row>"},
                                         {"Empty", ""},
                                         {"Third", "<row><c><v>7</v></c><c><v>8</v></c></row>"}}));
  ASSERT_TRUE(book) << book.message();
  ASSERT_EQ(book->sheets.size(), 3u);
  EXPECT_EQ(book->sheets[0].name, "Second");
  const auto& rows = book->sheets[0].rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (Row{CellValue(), CellValue(), CellValue()}));
  EXPECT_EQ(rows[3][2], CellValue(2.0));
  EXPECT_TRUE(book->sheets[1].rows.empty());
  // Neither the row nor its cells carry an r attribute, so their positions come from their order.
  EXPECT_EQ(book->sheets[2].rows, (std::vector<Row>{{CellValue(7.0), CellValue(8.0)}}));
}

TEST(XlsxReader, ReadsCellsInAnyOrderAndRichText) {
  // The shared string is written as "<si><t>" + text + "</t></si>".
  std::string rich =
      "Ade &amp; </t><r><rPr><b/></rPr><t>Co</t></r><rPh><t>phonetic</t></rPh><t>\r\nLtd";
  std::string data =
      "<row r=\"3\"><c r=\"C3\"><v>3</v></c><c r=\"A3\" t=\"s\"><v>0</v></c></row>"
      "<row r=\"2\"><c r=\"B2\" s=\"1\"><v>46083</v></c></row>"
      "<row r=\"4\"><c r=\"B4\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r>"
      "<rPh><t>x</t></rPh></is></c></row>";
  auto book = readXlsx("o.xlsx", xlsxOf({{"S", data}}, {rich}, kXfs, kFormats));
  ASSERT_TRUE(book) << book.message();
  const Sheet& s = book->sheets[0];
  EXPECT_EQ(s.rows, (std::vector<Row>{
                        {CellValue(), CellValue(DateTime{{2026, 3, 2}, 0}), CellValue()},
                        {CellValue(std::string("Ade & Co\nLtd")), CellValue(), CellValue(3.0)},
                        {CellValue(), CellValue(std::string("inline")), CellValue()},
                    }));
  // The formats grid has the same shape as the rows. B2 holds 1, its s attribute, and not 14, the
  // number format that style leads to; cells without a style, and gaps, hold 0.
  EXPECT_EQ(s.formats, (std::vector<std::vector<uint32_t>>{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}));
}

// Two values are enough to span 1048576 rows by 16384 columns, over 17 billion cells. The limit
// applies to the area spanned, not to the number of cells written.
TEST(XlsxReader, RefusesAnAbsurdUsedRange) {
  auto book = readXlsx("huge.xlsx",
                       xlsxOf({{"S",
                                "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>"}}));
  ASSERT_FALSE(book);
  EXPECT_EQ(book.message(),
            "huge.xlsx has more rows than Dockwell can read: its sheet \"S\" has more than 2 "
            "million cells.");
}

// The merge A1:C1 becomes one cell with colspan 3, and B1 and C1 get no cell of their own. The
// text holds a literal <b>, which must be escaped again on output. Serial 46083 shows as
// 02/03/2026 or 2 March 2026 depending on its style.
TEST(SheetHtml, ShowsDisplayedValuesAndMerges) {
  std::string data =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&lt;b&gt;Register</t></is></c></row>"
      "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>46083</v></c><c r=\"B2\" s=\"2\"><v>46083</v></c>"
      "<c r=\"C2\" s=\"3\"><v>-1234.5</v></c></row>";
  auto book = readXlsx(
      "h.xlsx", xlsxOf({{"S", data, "<mergeCells><mergeCell ref=\"A1:C1\"/></mergeCells>"}}, {},
                       kXfs, kFormats));
  ASSERT_TRUE(book) << book.message();
  EXPECT_EQ(sheetHtml(book->sheets[0]).str(),
            "<table><tr><td colspan=\"3\" rowspan=\"1\">&lt;b&gt;Register</td></tr>"
            "<tr><td>02/03/2026</td><td>2 March 2026</td><td>-1,234.50</td></tr></table>");
}

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// A zip is found through the directory at its end, so losing the last 30 bytes gives the same
// message as junk. The third file opens as a zip, but its workbook XML breaks off, which gives the
// shorter message.
TEST(XlsxReader, RefusesDamagedFiles) {
  std::string good = xlsxOf({{"S", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}});
  struct Row {
    std::string bytes;
    const char* message;
  };
  for (const auto& row : {
           Row{"junk",
               "r.xlsx could not be read: it is damaged or is not a valid Excel (.xlsx) file."},
           Row{good.substr(0, good.size() - 30),
               "r.xlsx could not be read: it is damaged or is not a valid Excel (.xlsx) file."},
           Row{fixtures::zipOf({{"xl/workbook.xml", "<workbook><sheets>"}}),
               "r.xlsx could not be read: it is damaged."},
       }) {
    auto book = readXlsx("r.xlsx", row.bytes);
    ASSERT_FALSE(book);
    EXPECT_EQ(book.message(), row.message);
  }
}

}  // namespace
}  // namespace dw
