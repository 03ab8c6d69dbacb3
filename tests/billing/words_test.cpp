/*
 * Checks amounts written out in English, first as bare whole numbers and then as a sentence in
 * naira and kobo. The two report a value they cannot write differently: words gives an empty
 * string, nairaWords an empty optional.
 */
#include "billing/words.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(Words, WholeNumbers) {
  struct Row {
    int64_t n;
    const char* want;
  };
  // Groups of three digits are joined by commas, with "and" before the part below a hundred. A
  // last group under 100 takes "and" in place of the comma: 1,001 is "one thousand and one", but
  // 1,100 is "one thousand, one hundred".
  for (auto row : {
           Row{0, "zero"},
           Row{7, "seven"},
           Row{11, "eleven"},
           Row{12, "twelve"},
           Row{13, "thirteen"},
           Row{14, "fourteen"},
           Row{15, "fifteen"},
           Row{16, "sixteen"},
           Row{17, "seventeen"},
           Row{18, "eighteen"},
           Row{19, "nineteen"},
           Row{20, "twenty"},
           Row{26, "twenty-six"},
           Row{100, "one hundred"},
           Row{101, "one hundred and one"},
           Row{115, "one hundred and fifteen"},
           Row{1001, "one thousand and one"},
           Row{1005, "one thousand and five"},
           Row{1100, "one thousand, one hundred"},
           Row{1000000, "one million"},
           Row{1000001, "one million and one"},
           Row{2000050, "two million and fifty"},
           Row{1326500, "one million, three hundred and twenty-six thousand, five hundred"},
           Row{1000000000, "one billion"},
           Row{999999999999,
               "nine hundred and ninety-nine billion, nine hundred and ninety-nine million, nine "
               "hundred and ninety-nine thousand, nine hundred and ninety-nine"},
       }) {
    EXPECT_EQ(words(row.n), row.want) << row.n;
  }
  // The range runs from 0 to one below a trillion; these are the first values outside it on either
  // side.
  EXPECT_EQ(words(-1), "");
  EXPECT_EQ(words(1000000000000), "");
}

TEST(Words, NairaAndKobo) {
  struct Row {
    double x;
    const char* want;
  };
  // The amount is rounded to the kobo before it is split: 12.115 gives twelve kobo, and 999.995
  // carries over to one thousand naira with no kobo part. Zero kobo are left out, but zero naira
  // are still written.
  for (auto row : {
           Row{400000, "Four hundred thousand naira only"},
           Row{21.75, "Twenty-one naira, seventy-five kobo only"},
           Row{0.5, "Zero naira, fifty kobo only"},
           Row{0, "Zero naira only"},
           Row{1000000, "One million naira only"},
           Row{115, "One hundred and fifteen naira only"},
           Row{1001, "One thousand and one naira only"},
           Row{1326500,
               "One million, three hundred and twenty-six thousand, five hundred naira only"},
           Row{0.01, "Zero naira, one kobo only"},
           Row{12.115, "Twelve naira, twelve kobo only"},
           Row{999.995, "One thousand naira only"},
           Row{999999999999.99,
               "Nine hundred and ninety-nine billion, nine hundred and ninety-nine million, nine "
               "hundred and ninety-nine thousand, nine hundred and ninety-nine naira, ninety-nine "
               "kobo only"},
       }) {
    auto got = nairaWords(Amount::of(row.x));
    // Must come before the dereference below, as an empty optional has no value to read; a failure
    // here ends the test at this row.
    ASSERT_TRUE(got) << row.x;
    EXPECT_EQ(*got, row.want) << row.x;
  }
}

// One trillion naira and more have no words: nothing is written rather
// than something wrong.
TEST(Words, NoWordsFromOneTrillion) {
  EXPECT_FALSE(nairaWords(Amount::of(1e12)));
  // Below a trillion as given, but it rounds up to one, so the limit has to be tested after
  // rounding.
  EXPECT_FALSE(nairaWords(Amount::of(999999999999.995)));
  EXPECT_FALSE(nairaWords(Amount::of(-1)));
}

}  // namespace
}  // namespace dw
