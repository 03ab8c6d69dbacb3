/*
 * Builds compound files in memory and checks that compoundRootNames lists the root's entries, then
 * passes it damaged or foreign bytes and expects an empty list.
 */
#include "formats/compound_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST(CompoundFile, NamesTheRootEntries) {
  EXPECT_THAT(compoundRootNames(fixtures::xlsOf("S", {{0, 0, "x"}})), ElementsAre("Workbook"));
  EXPECT_THAT(
      compoundRootNames(fixtures::compoundFileOf({{"\1CompObj", "c"},
                                                  {"WordDocument", std::string(9000, 'w')},
                                                  {"1Table", "t"},
                                                  {"Data", "d"},
                                                  {"SummaryInformation", "s"}})),
      UnorderedElementsAre("\1CompObj", "WordDocument", "1Table", "Data", "SummaryInformation"));
}

TEST(CompoundFile, GivesNothingForWhatCannotBeFollowed) {
  std::string good = fixtures::compoundFileOf({{"Workbook", "w"}});
  std::string looped = good;
  // The allocation table follows the 512-byte header, with four little-endian bytes per sector, so
  // offset 4 is the entry of sector 1. Writing 1 there makes sector 1 its own successor, and a
  // reader without a loop check would never finish.
  looped[512 + 4] = 1;  // the directory sector's chain points back at itself
  looped[512 + 5] = looped[512 + 6] = looped[512 + 7] = 0;
  std::string farDirectory = good;
  // This is the low byte of the directory's first sector number: 0x7F gives sector 127, which
  // would start at byte 65536.
  farDirectory[0x30] = '\x7F';  // the directory lies past the end of the file
  for (const auto& bytes : {std::string(), std::string("PK\3\4 not a compound file"),
                            good.substr(0, 700), looped, farDirectory}) {
    EXPECT_THAT(compoundRootNames(bytes), IsEmpty());
  }
}

}  // namespace
}  // namespace dw
