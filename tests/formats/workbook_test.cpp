/*
 * Checks the row limit of readWorkbook, which takes a file name, the file's bytes and a largest
 * number of rows. The same five values are built as .xlsx, .csv and .xls and read with limits
 * below, at and above their number. A further sheet, damaged after the wanted rows, shows that a
 * limited read ends early rather than reading everything and trimming the result.
 */
#include "formats/workbook.h"

#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

// Five values down column A from row 2, in each kind of workbook.
struct Book {
  const char* name;
  std::string bytes;
};

std::vector<Book> fiveRowBooks() {
  // The CSV opens with an empty line so that its values, like those of the other two books, start
  // in row 2.
  std::string xlsxRows, csv = "\n";
  std::vector<fixtures::XlsCell> xlsCells;
  for (int r = 2; r <= 6; ++r) {
    std::string n = std::to_string(r);
    xlsxRows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c></row>";
    csv += n + "\n";
    // XlsCell counts rows from 0, so sheet row 2 is written as r - 1 = 1.
    xlsCells.push_back({r - 1, 0, "", static_cast<double>(r)});
  }
  return {{"r.xlsx", fixtures::xlsxOf({{"S", xlsxRows}})},
          {"r.csv", csv},
          {"r.xls", fixtures::xlsOf("S", xlsCells)}};
}

TEST(ReadWorkbook, ReadsUpToMaxRowsFromTheFirstValue) {
  for (const auto& book : fiveRowBooks()) {
    for (size_t maxRows : {size_t{2}, size_t{5}, SIZE_MAX}) {
      auto got = readWorkbook(book.name, book.bytes, maxRows);
      ASSERT_TRUE(got) << got.message();
      const auto& rows = got->sheets.at(0).rows;
      // The empty row 1 uses up none of the limit: maxRows 2 still gives two rows, the first
      // holding 2.
      ASSERT_EQ(rows.size(), std::min<size_t>(maxRows, 5)) << book.name << " " << maxRows;
      // The value may come back as text or as a number, and either passes.
      auto first = std::get_if<std::string>(&rows[0][0]);
      EXPECT_TRUE(first ? *first == "2" : rows[0][0] == CellValue(2.0)) << book.name;
    }
  }
}

TEST(ReadWorkbook, StopsReadingAnXlsxSheetAtMaxRows) {
  // Past row 3 the sheet is cut off mid-cell: only a full read sees it.
  auto bytes = fixtures::zipOf(
      {{"_rels/.rels", fixtures::relsOf({{"rId1", "officeDocument|xl/workbook.xml"}})},
       {"xl/workbook.xml",
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels", fixtures::relsOf({{"rId1", "worksheet|sheet.xml"}})},
       {"xl/sheet.xml",
        "<worksheet><sheetData><row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c><v>2</v></c>"
        "</row><row r=\"3\"><c><v>3</v></c></row><row r=\"4\"><c><v"}});
  auto limited = readWorkbook("cut.xlsx", bytes, 2);
  ASSERT_TRUE(limited) << limited.message();
  EXPECT_EQ(limited->sheets.at(0).rows, (std::vector<Row>{{CellValue(1.0)}, {CellValue(2.0)}}));
  auto whole = readWorkbook("cut.xlsx", bytes);
  ASSERT_FALSE(whole);
  EXPECT_EQ(whole.message(), "cut.xlsx could not be read: it is damaged.");
}

}  // namespace
}  // namespace dw
