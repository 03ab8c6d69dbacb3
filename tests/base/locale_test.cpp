// Every number Dockwell writes or reads is the same under a process locale
// whose decimal mark is a comma (the desktop window's GTK sets the process
// locale from the environment).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "billing/money.h"
#include "formats/number_format.h"
#include "model/practice_json.h"
#include "modules/tracker/dial.h"

namespace dw {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

class CommaLocale : public ::testing::Test {
 protected:
  std::string before = setlocale(LC_ALL, nullptr);
  std::locale globalBefore;

  void SetUp() override {
    // The build makes this locale in its own folder (tools/make_test_locale.sh).
    setenv("LOCPATH", DOCKWELL_TEST_LOCALES, 1);
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 in " << DOCKWELL_TEST_LOCALES;
    std::locale::global(std::locale("de_DE.UTF-8"));
    char probe[16];
    snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_EQ(std::string(probe), "1,5") << "the comma locale is not in effect";
  }
  void TearDown() override {
    std::locale::global(globalBefore);
    setlocale(LC_ALL, before.c_str());
    unsetenv("LOCPATH");
  }
};

TEST_F(CommaLocale, NumbersAreWrittenWithAPoint) {
  EXPECT_EQ(toFixedExact(33.36881, 1), "33.4");
  EXPECT_EQ(toFixedShortest(1.005, 2), "1.01");
  std::string json;
  appendJsonNumber(json, 7.5);
  EXPECT_EQ(json, "7.5");
  EXPECT_EQ(fmtN(1234567.5), "1,234,567.50");
  EXPECT_EQ(kb(2500000), "2.4 MB");
  // Spreadsheet cells as the spreadsheet shows them.
  EXPECT_EQ(displayValue(CellValue(1234.5), "#,##0.00"), "1,234.50");
  EXPECT_EQ(displayValue(CellValue(0.125), "General"), "0.125");
  EXPECT_EQ(displayValue(CellValue(123456789012345.0), "General"), "1.23457E+14");
  // The readiness dial's coordinates ("M 33.4 131.1 A 70 70 ...").
  EXPECT_THAT(dial(33).str(), Not(ContainsRegex("[0-9],[0-9]")));
}

TEST_F(CommaLocale, TypedAmountsAndTheDataFileAreReadWithAPoint) {
  EXPECT_EQ(num("1.5"), 1.5);
  EXPECT_EQ(num("\xE2\x82\xA6"
                "150,000.50"),
            150000.5);
  auto data = parsePractice(R"({"cases":[],"settings":{"vatRate":7.5}})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->settings->vatRate, 7.5);
  EXPECT_THAT(practiceJson(*data), HasSubstr("\"vatRate\":7.5"));
}

}  // namespace
}  // namespace dw
