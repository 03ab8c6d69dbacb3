/*
 * Checks both directions of money as text: reading what a user typed into a double, and writing
 * doubles in full, with the naira sign or in a short form. The tables pin the edge cases, since
 * bad input gives NaN when read but NaN is written as zero.
 */
#include "billing/money.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dw {
namespace {

// Naira signs, commas and spaces, the no-break space among them, are dropped before reading. The
// longest number at the start then counts and the rest is ignored: "12abc" is 12 and "1e" is 1. A
// comma is not a decimal mark, so "1,5" is 15.
TEST(Money, NumReadsTypedAmounts) {
  struct Row {
    const char* typed;
    double want;
  };
  for (auto row : {Row{"\xE2\x82\xA6"
                       "150,000.00",
                       150000},
                   Row{"150 000", 150000}, Row{"150,000", 150000}, Row{"1,5", 15}, Row{"12abc", 12},
                   Row{".5", 0.5}, Row{"1e3", 1000}, Row{"-2,500.75", -2500.75}, Row{"+7", 7},
                   Row{"150\xC2\xA0"
                       "000",
                       150000},
                   Row{"\t 42 \n", 42}, Row{"1e", 1}, Row{"2.5e-1x", 0.25}, Row{"5.", 5}}) {
    EXPECT_DOUBLE_EQ(num(row.typed), row.want) << row.typed;
  }
  // Text with no number in it, or one too large for a double, gives NaN and not 0, so a caller can
  // tell it from a typed zero.
  for (const char* bad : {"abc", "", "-", ".", "e5", "1e999", "\xE2\x82\xA6"})
    EXPECT_TRUE(std::isnan(num(bad))) << bad;
}

TEST(Money, FmtNRoundsTheShortestFormHalfAwayFromZero) {
  struct Row {
    double x;
    const char* want;
  };
  // Negative zero prints without a sign, but a small negative that rounds to zero keeps it: -0.001
  // gives "-0.00". Rounding can carry into a new thousands group, as 999.995 does.
  for (auto row :
       {Row{1234.5, "1,234.50"}, Row{0, "0.00"}, Row{-0.0, "0.00"}, Row{NAN, "0.00"},
        Row{1.005, "1.01"}, Row{2.675, "2.68"}, Row{1234.125, "1,234.13"},
        Row{-1234.5, "-1,234.50"}, Row{-0.001, "-0.00"}, Row{999.995, "1,000.00"},
        Row{1379500, "1,379,500.00"}, Row{12345678.9, "12,345,678.90"}, Row{0.1 + 0.2, "0.30"}}) {
    EXPECT_EQ(fmtN(row.x), row.want) << row.x;
  }
}

TEST(Money, NgnPutsTheSignBeforeTheNairaSign) {
  EXPECT_EQ(NGN(-1234.5),
            "-\xE2\x82\xA6"
            "1,234.50");
  EXPECT_EQ(NGN(806250),
            "\xE2\x82\xA6"
            "806,250.00");
  EXPECT_EQ(NGN(NAN),
            "\xE2\x82\xA6"
            "0.00");
}

TEST(Money, NgnkIsCompact) {
  struct Row {
    double x;
    const char* want;
  };
  // The unit is chosen before rounding, so 999,500 is 1000k and not 1m, and 999.5 is 1000 and not
  // 1k. Millions keep up to two decimals without trailing zeros. 1,005,000 gives 1m, as the double
  // nearest 1.005 lies just below that half.
  for (auto row : {Row{1379500, "1.38m"}, Row{1500000, "1.5m"}, Row{2000000, "2m"},
                   Row{1125000, "1.13m"}, Row{12345678, "12.35m"}, Row{1005000, "1m"},
                   Row{406250, "406k"}, Row{1500, "2k"}, Row{999500, "1000k"}, Row{999, "999"},
                   Row{999.5, "1000"}, Row{0.4, "0"}, Row{0, "0"}, Row{NAN, "0"}}) {
    EXPECT_EQ(NGNk(row.x), std::string("\xE2\x82\xA6") + row.want) << row.x;
  }
  EXPECT_EQ(NGNk(-500000),
            "-\xE2\x82\xA6"
            "500k");
}

}  // namespace
}  // namespace dw
