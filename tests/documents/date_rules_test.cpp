/*
 * Checks the two date readers, which both return year-month-day text or an empty string. parseDate
 * reads a single value, from text or a spreadsheet cell; docDate looks for the date of a whole
 * document, first in a DATED clause and then near the start of the text.
 */
#include "documents/date_rules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(ParseDate, ReadsTheFormsCourtsWrite) {
  struct Row {
    const char* text;
    const char* want;
  };
  // Numeric dates are day first: 02/03/2026 is 2 March. A year needs four digits, and 112/03/2026
  // is not read as 12 March by skipping its first digit. 29 February passes for 2028, a leap year,
  // but not for 2027.
  for (auto row : {
           Row{"2nd day of March, 2026", "2026-03-02"},
           Row{"02/03/2026", "2026-03-02"},
           Row{"2.3.2026", "2026-03-02"},
           Row{"2/03.2026", "2026-03-02"},
           Row{"March 2, 2026", "2026-03-02"},
           Row{"2 Mar 2026", "2026-03-02"},
           Row{"2026-03-02T10:00", "2026-03-02"},
           Row{"THIS 2ND DAY OF MARCH, 2026", "2026-03-02"},
           Row{"21st\u00a0September 2026", "2026-09-21"},
           Row{"2nd\u00a0day\u00a0of\u00a0March,\u00a02026", "2026-03-02"},
           // Dates not in the calendar are no dates.
           Row{"  sometime in 2026-13-45 ", ""},
           Row{"Next hearing: 31/02/2027", ""},
           Row{"31 April 2026", ""},
           Row{"29/02/2027", ""},
           Row{"29/02/2028", "2028-02-29"},
           Row{"February 30, 2026", ""},
           Row{"5 Foo 2026 and March 6 2026", ""},  // the first place found decides
           Row{"02/03/26", ""},
           Row{"112/03/2026", ""},
           Row{"2 March 26", ""},
           Row{"", ""},
           Row{"no date here", ""},
       }) {
    EXPECT_EQ(parseDate(row.text), row.want) << row.text;
  }
}

TEST(ParseDate, TakesCellValues) {
  EXPECT_EQ(parseDate(CellValue(DateTime{{2026, 3, 2}, 36000})), "2026-03-02");
  EXPECT_EQ(parseDate(CellValue()), "");
  EXPECT_EQ(parseDate(CellValue(std::string(" 2 March 2026 "))), "2026-03-02");
  // A plain number in a cell is not taken for a date; only a date cell or text is.
  EXPECT_EQ(parseDate(CellValue(46083.0)), "");
}

TEST(DocDate, PrefersTheDatedClauseAnywhere) {
  // Long enough to push a date past the fallback's 1500 characters, a limit that does not bind the
  // DATED clause.
  std::string filler(4000, 'x');
  struct Row {
    std::string text;
    const char* want;
  };
  for (const auto& row : {
           Row{"Filed 1 January 2026. DATED AT LAGOS THIS 2ND DAY OF MARCH, 2026", "2026-03-02"},
           Row{"dated this 5th day of May 2026", "2026-05-05"},
           Row{"Dated the 2nd day of March 2026",
               ""},  // the clause knows "AT <place>" and "THIS" only
           Row{"Letter of 14 October, 2026 about the claim", "2026-10-14"},
           Row{"Served 3rd\nJune\n2026", "2026-06-03"},
           Row{"on 3 Jun 2026", ""},              // the fallback needs a full month name
           Row{filler + " 14 October 2026", ""},  // past the first 1500 characters
           Row{filler + " DATED THIS 1ST DAY OF APRIL, 2026", "2026-04-01"},
           Row{"", ""},
       }) {
    EXPECT_EQ(docDate(row.text), row.want) << row.text.substr(0, 80);
  }
}

}  // namespace
}  // namespace dw
