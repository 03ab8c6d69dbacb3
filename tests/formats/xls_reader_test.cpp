/*
 * Builds small .xls workbooks in memory and checks the cells readXls returns, then checks that
 * bytes which are no complete workbook give an error naming the file.
 */
#include "formats/xls_reader.h"

#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

using fixtures::XlsCell;

TEST(XlsReader, ReadsTextNumbersAndDates) {
  std::string xls = fixtures::xlsOf("Register", {
                                                    {0, 0, "Case name"},
                                                    {0, 1, "Next date"},
                                                    {2, 0, "Ade v. Obi"},
                                                    {2, 1, "", 46083, 14},
                                                    {2, 2, "", 12.5},
                                                });
  auto book = readXls("old.xls", xls);
  ASSERT_TRUE(book) << book.message();
  ASSERT_EQ(book->sheets.size(), 1u);
  const Sheet& s = book->sheets[0];
  EXPECT_EQ(s.name, "Register");
  ASSERT_EQ(s.rows.size(), 3u);
  EXPECT_EQ(s.rows[0][0], CellValue(std::string("Case name")));
  // Nothing was written in row 1, yet it is returned as three empty cells, so the row after it
  // keeps index 2.
  EXPECT_EQ(s.rows[1], (Row{CellValue(), CellValue(), CellValue()}));
  // 46083 becomes a date through its number format 14; the 12.5 beside it, given no format, stays
  // a number.
  EXPECT_EQ(s.rows[2][1], CellValue(DateTime{{2026, 3, 2}, 0}));
  EXPECT_EQ(s.rows[2][2], CellValue(12.5));
}

TEST(XlsReader, RefusesWhatIsNoWorkbook) {
  for (std::string bytes : {std::string("plain text"), std::string(),
                            fixtures::xlsOf("S", {{0, 0, "x"}}).substr(0, 700)}) {
    auto book = readXls("bad.xls", bytes);
    ASSERT_FALSE(book);
    // rfind from position 0 tests only how the message starts, so its ending may differ between
    // the three inputs.
    EXPECT_EQ(book.message().rfind("bad.xls could not be read: it is damaged", 0), 0u)
        << book.message();
  }
}

}  // namespace
}  // namespace dw
