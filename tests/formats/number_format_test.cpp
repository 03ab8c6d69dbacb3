/*
 * Runs displayValue over tables of values and format codes and compares the text a reader of the
 * sheet would see. Numbers, dates, text and truth values each have their own rules, and
 * isDateFormat is checked on the codes that are easy to mistake.
 */
#include "formats/number_format.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(NumberFormat, ShowsNumbersAsTheSpreadsheetDoes) {
  struct Row {
    double value;
    const char* code;
    const char* want;
  };
  // A code's second section takes negative numbers and must write its own sign: -2.5 under
  // "0.0;[Red]0.0" shows 2.5, but under "0.0" alone it shows -2.5. The third takes zero. A percent
  // sign multiplies by 100 before rounding, so 0.256 becomes 26%.
  for (auto row : {
           Row{1234.5, "General", "1234.5"},
           Row{0.1 + 0.2, "General", "0.3"},
           Row{123456789012.0, "General", "1.23457E+11"},
           Row{-7, "General", "-7"},
           Row{1234.567, "0.00", "1234.57"},
           Row{1234567.891, "#,##0.00", "1,234,567.89"},
           Row{0.5, "#.##", ".5"},
           Row{0.256, "0%", "26%"},
           Row{0.256, "0.0%", "25.6%"},
           Row{-1234, "#,##0_);(#,##0)", "(1,234)"},
           Row{0, "#,##0_);(#,##0);\"-\"_)", "-"},
           Row{1500, "[$\u20a6-46A]#,##0.00", "\u20a61,500.00"},
           Row{1500, "\"NGN \"#,##0", "NGN 1,500"},
           Row{-2.5, "0.0;[Red]0.0", "2.5"},
           Row{-2.5, "0.0", "-2.5"},
           Row{12345, "0.00E+00", "1.23E+04"},
           Row{7, "000", "007"},
           Row{7, "@", "7"},
       }) {
    EXPECT_EQ(displayValue(CellValue(row.value), row.code), row.want) << row.code;
  }
}

TEST(NumberFormat, ShowsDatesAndTimes) {
  // The time is held as seconds since midnight. In the codes, mm means minutes beside hours or
  // seconds and the month elsewhere, so "mm:ss" gives 05:09.
  DateTime dt{{2026, 3, 2}, 14 * 3600 + 5 * 60 + 9};
  struct Row {
    const char* code;
    const char* want;
  };
  for (auto row : {
           Row{"dd/mm/yyyy", "02/03/2026"},
           Row{"d mmmm yyyy", "2 March 2026"},
           Row{"ddd d-mmm-yy", "Mon 2-Mar-26"},
           Row{"dddd", "Monday"},
           Row{"h:mm AM/PM", "2:05 PM"},
           Row{"hh:mm:ss", "14:05:09"},
           Row{"yyyy-mm-dd hh:mm", "2026-03-02 14:05"},
           Row{"mm:ss", "05:09"},
           Row{"General", "02/03/2026 14:05"},
       }) {
    EXPECT_EQ(displayValue(CellValue(dt), row.code), row.want) << row.code;
  }
  // At midnight, General shows the date alone.
  EXPECT_EQ(displayValue(CellValue(DateTime{{2026, 3, 2}, 0}), "General"), "02/03/2026");
  EXPECT_TRUE(isDateFormat("d/m/yy"));
  EXPECT_TRUE(isDateFormat("[h]:mm"));
  EXPECT_FALSE(isDateFormat("General"));
  // Letters inside quotes or a colour name don't count: "days" and Red both contain a d.
  EXPECT_FALSE(isDateFormat("\"days\" 0"));
  EXPECT_FALSE(isDateFormat("[Red]#,##0"));
}

TEST(NumberFormat, ShowsTextAndTruthValues) {
  EXPECT_EQ(displayValue(CellValue(std::string("Ade")), "General"), "Ade");
  // The fourth section is for text, and @ stands for the value.
  EXPECT_EQ(displayValue(CellValue(std::string("Ade")), "0;0;0;\"Name: \"@"), "Name: Ade");
  EXPECT_EQ(displayValue(CellValue(true), "General"), "TRUE");
  EXPECT_EQ(displayValue(CellValue(), "0.00"), "");
}

}  // namespace
}  // namespace dw
