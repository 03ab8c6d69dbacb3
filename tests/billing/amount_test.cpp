/*
 * Checks how the ledger's decimal money type turns doubles into exact decimals, adds and
 * multiplies them, rounds them and turns them back. The tests compare whole Amounts wherever they
 * can, and go through fixed2() where the printed kobo matter.
 */
#include "billing/amount.h"

#include <gtest/gtest.h>

#include <cmath>

#include "amount_print.h"

namespace dw {
namespace {

TEST(Amount, TakesEachDoubleAsTheDecimalItWasTypedAs) {
  EXPECT_EQ(Amount::of(0.1) + Amount::of(0.2), Amount::of(0.3));
  // The double nearest 1.005 lies just below it, so rounding the binary value would print 1.00;
  // reading it as the decimal 1.005 first gives 1.01.
  EXPECT_EQ(Amount::of(1.005).fixed2(), "1.01");
  EXPECT_EQ(Amount::of(2.675).fixed2(), "2.68");
  // fixed2 rounds halves away from zero, so a negative half grows in size, unlike roundedHalfUp
  // below.
  EXPECT_EQ(Amount::of(-1234.125).fixed2(), "-1234.13");
  EXPECT_EQ(Amount::of(-0.001).fixed2(), "-0.00");
  EXPECT_EQ(Amount::of(0).fixed2(), "0.00");
  EXPECT_EQ(Amount::ofKobo(50), Amount::of(0.5));
  for (double bad : {NAN, INFINITY, -INFINITY}) EXPECT_TRUE(Amount::of(bad).zero()) << bad;
}

TEST(Amount, ProductsAreExactDecimals) {
  struct Row {
    double a, b, want;
  };
  for (auto row : {Row{1.5, 75000, 112500}, Row{0.1, 0.3, 0.03}, Row{1.25, 75000.5, 93750.625},
                   Row{0.333, 1234.56, 411.10848}, Row{3, 0, 0}, Row{NAN, 75000, 0}}) {
    EXPECT_EQ(Amount::product(row.a, row.b), Amount::of(row.want)) << row.a << " x " << row.b;
  }
  EXPECT_EQ(Amount::of(112500).times(7.5), Amount::of(843750));
  EXPECT_EQ(Amount::of(100.07).times(7.5), Amount::of(750.525));
}

TEST(Amount, RoundsHalvesUpAtTheKobo) {
  struct Row {
    double x, want;
  };
  // Halves go towards the larger number, not away from zero: 0.125 becomes 0.13 but -0.125 becomes
  // -0.12, and -0.005 becomes 0.
  for (auto row : {Row{0.125, 0.13}, Row{-0.125, -0.12}, Row{1326500.004, 1326500},
                   Row{8437.5, 8437.5}, Row{0.005, 0.01}, Row{-0.005, 0}}) {
    EXPECT_EQ(Amount::of(row.x).roundedHalfUp(2), Amount::of(row.want)) << row.x;
  }
  EXPECT_EQ(Amount::of(750.525).roundedHalfUp(0), Amount::of(751));
  EXPECT_EQ(Amount::of(-2.5).roundedHalfUp(0), Amount::of(-2));
}

TEST(Amount, GivesBackTheDoubleItCameFrom) {
  for (double x : {0.1, 1379500.0, 806249.49, 0.03, -500000.0, 123456789.12})
    EXPECT_EQ(Amount::of(x).toDouble(), x);
}

TEST(Amount, StaysAtItsBoundInsteadOfOverflowing) {
  Amount huge = Amount::of(1e300);
  EXPECT_EQ(huge + huge, huge);
  // The bound is the same size on both sides of zero, so sums and products that pass it stop there
  // with the right sign.
  EXPECT_EQ(-huge - huge, -huge);
  EXPECT_EQ(huge.times(1e300), huge);
  EXPECT_EQ(huge.times(-7.123456789012345), -huge);
  EXPECT_TRUE(Amount::of(1e-300).zero());
  EXPECT_GT(huge, Amount::of(1e24));
}

}  // namespace
}  // namespace dw
