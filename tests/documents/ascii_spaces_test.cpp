/*
 * Checks that asciiSpaces turns Unicode spaces into one plain space each and the line and
 * paragraph separators into line feeds, while a zero-width space and broken UTF-8 pass through
 * byte for byte.
 */
#include "documents/ascii_spaces.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(AsciiSpaces, MakesEveryUnicodeSpaceAsciiAndKeepsTheRest) {
  struct Row {
    std::string text;
    std::string want;
  };
  for (const auto& row : {
           Row{"a\u00a0b\u202fc\u2007d\u3000e\ufeff", "a b c d e "},
           Row{"one\u2028two\u2029three", "one\ntwo\nthree"}, Row{"\t\r\n plain", "\t\r\n plain"},
           Row{"Ọlọfin \u2013 \u2026 \u200b", "Ọlọfin \u2013 \u2026 \u200b"},  // no spaces
           Row{"bad \xC2 \xE2\x80 end\xA0", "bad \xC2 \xE2\x80 end\xA0"},      // invalid UTF-8
       }) {
    EXPECT_EQ(asciiSpaces(row.text), row.want) << row.text;
  }
}

}  // namespace
}  // namespace dw
