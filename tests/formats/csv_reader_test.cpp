#include "formats/csv_reader.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

std::vector<Row> rowsOf(std::string_view bytes) {
  auto book = readCsv("r.csv", bytes);
  EXPECT_TRUE(book) << book.message();
  return book ? book->sheets.at(0).rows : std::vector<Row>{};
}

Row texts(std::initializer_list<const char*> cells) {
  Row row;
  for (const char* c : cells) row.push_back(*c ? CellValue(std::string(c)) : CellValue());
  return row;
}

TEST(CsvReader, FollowsRfc4180Quoting) {
  EXPECT_EQ(
      rowsOf("a,\"b, with comma\",\"say \"\"hi\"\"\"\r\n"
             "\"two\nlines\",,c\r\n"
             "\n"
             "x,y,z"),
      (std::vector<Row>{texts({"a", "b, with comma", "say \"hi\""}), texts({"two\nlines", "", "c"}),
                        texts({"", "", ""}), texts({"x", "y", "z"})}));
  EXPECT_EQ(rowsOf("a\rb\r"), (std::vector<Row>{texts({"a"}), texts({"b"})}));
  EXPECT_EQ(rowsOf("\"unterminated,quote\nrest"),
            (std::vector<Row>{texts({"unterminated,quote\nrest"})}));
}

TEST(CsvReader, ValuesStayAsWritten) {
  auto rows = rowsOf("02/03/2026,007,1.50");
  EXPECT_EQ(rows, (std::vector<Row>{texts({"02/03/2026", "007", "1.50"})}));
}

TEST(CsvReader, ReadsTheEncodingsExcelWrites) {
  struct Row_ {
    std::string bytes;
    const char* want;
  };
  for (const auto& row : {
           Row_{"\xEF\xBB\xBF\xE2\x82\xA6"
                "5",
                "\u20a65"},                 // UTF-8 with a byte-order mark
           Row_{"Ad\xC3\xA9", "Ad\u00e9"},  // UTF-8
           Row_{"Ad\xE9 \x93q\x94 \x80", "Ad\u00e9 \u201cq\u201d \u20ac"},  // Windows-1252
           Row_{std::string("\xFF\xFE"
                            "A\0d\0\xE9\0 \0\x3D\xD8\x00\xDE",
                            14),
                "Ad\u00e9 \U0001F600"},
           Row_{std::string("\xFE\xFF\0A\0d", 6), "Ad"},
       }) {
    EXPECT_EQ(csvText(row.bytes), row.want);
  }
}

TEST(CsvReader, FindsTheSeparator) {
  struct Row_ {
    const char* bytes;
    std::vector<Row> want;
  };
  for (const auto& row : {
           Row_{"a;b;\"c;d\"\n1,5;2", {texts({"a", "b", "c;d"}), texts({"1,5", "2", ""})}},
           Row_{"a\tb\tc,d\n", {texts({"a", "b", "c,d"})}},
           Row_{"sep=;\na,b;c", {texts({"a,b", "c"})}},
           Row_{"one", {texts({"one"})}},
           Row_{"\"x;y\",z", {texts({"x;y", "z"})}},  // separators inside quotes do not count
           // a title row above the headings, as European-locale Excel exports have
           Row_{"Case register\n\nCase name;Suit no\nADE V. OBI;LD/1/2026",
                {texts({"Case register", ""}), texts({"", ""}), texts({"Case name", "Suit no"}),
                 texts({"ADE V. OBI", "LD/1/2026"})}},
           Row_{"Register, 2026\nName\tSuit\n\"A\nB\"\tC\nD\tE",
                {texts({"Register, 2026", ""}), texts({"Name", "Suit"}), texts({"A\nB", "C"}),
                 texts({"D", "E"})}},
           // the separator in most rows wins over one that is more frequent in fewer rows
           Row_{"Name;Fees\nADE;1,50,2,75\nOBI;3,00",
                {texts({"Name", "Fees"}), texts({"ADE", "1,50,2,75"}), texts({"OBI", "3,00"})}},
       }) {
    EXPECT_EQ(rowsOf(row.bytes), row.want) << row.bytes;
  }
}

TEST(CsvReader, UsedRangeStartsAtTheFirstValue) {
  EXPECT_EQ(rowsOf(",,\n,a,\n,,b\n,,"), (std::vector<Row>{texts({"a", ""}), texts({"", "b"})}));
  EXPECT_TRUE(rowsOf("").empty());
}

// The heading row heads every printed page: the first of the first five
// rows with two values or more, all text, and a row below it.
TEST(SheetHtml, PutsTheHeadingRowInATableHead) {
  struct Row {
    const char* csv;
    const char* html;
  };
  for (auto row : {
           Row{"No,Payee\r\n1,Ade\r\n",
               "<table><thead><tr><td>No</td><td>Payee</td></tr></thead><tbody><tr><td>1</td>"
               "<td>Ade</td></tr></tbody></table>"},
           // A title above the heading row heads the pages with it.
           Row{"Schedule,\r\nNo,Payee\r\n1,Ade\r\n",
               "<table><thead><tr><td>Schedule</td><td></td></tr><tr><td>No</td><td>Payee</td>"
               "</tr></thead><tbody><tr><td>1</td><td>Ade</td></tr></tbody></table>"},
           // Headings alone, or a single column: no head.
           Row{"No,Payee\r\n", "<table><tr><td>No</td><td>Payee</td></tr></table>"},
           Row{"Payee\r\nAde\r\n", "<table><tr><td>Payee</td></tr><tr><td>Ade</td></tr></table>"},
       }) {
    auto book = readCsv("s.csv", row.csv);
    ASSERT_TRUE(book) << book.message();
    EXPECT_EQ(sheetHtml(book->sheets[0]).str(), row.html) << row.csv;
  }
}

}  // namespace
}  // namespace dw
