/*
 * Checks small text helpers: escaping for HTML, file sizes, random ids, cleaned file names and
 * plurals. They are separate functions, each checked on its own against fixed examples or, for the
 * random ids, against the form they must have.
 */
#include "base/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace dw {
namespace {

using ::testing::HasSubstr;

TEST(Text, EscReplacesTheFiveCharacters) {
  EXPECT_EQ(esc("Smith & O'Neil <Ltd> \"x\""), "Smith &amp; O&#39;Neil &lt;Ltd&gt; &quot;x&quot;");
  EXPECT_EQ(esc(""), "");
  EXPECT_EQ(esc("<img src=x onerror=alert(1)>"), "&lt;img src=x onerror=alert(1)&gt;");
}

TEST(Text, KbSizes) {
  struct Row {
    std::optional<int64_t> bytes;
    const char* want;
  };
  // An unknown or zero size shows nothing, and any other shows at least 1 KB: 511 bytes would
  // round to 0. 1536 is 1.5 KB and rounds up to 2. Megabytes start one byte above 1048576, and
  // 1310720, exactly 1.25 MB, becomes 1.3.
  for (auto row :
       {Row{std::nullopt, ""}, Row{0, ""}, Row{1, "1 KB"}, Row{500, "1 KB"}, Row{511, "1 KB"},
        Row{1536, "2 KB"}, Row{358400, "350 KB"}, Row{1048576, "1024 KB"}, Row{1048577, "1.0 MB"},
        Row{2516582, "2.4 MB"}, Row{1310720, "1.3 MB"}}) {
    EXPECT_EQ(kb(row.bytes), row.want) << (row.bytes ? *row.bytes : -1);
  }
}

TEST(Text, UidIsARandomVersion4Uuid) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = uid();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(isUuid(id));
    EXPECT_EQ(id[14], '4');
    // In a version 4 UUID the digit at 14 is the version and the one at 19 carries the variant,
    // which leaves it only 8, 9, a or b.
    EXPECT_THAT(std::string("89ab"), HasSubstr(std::string(1, id[19])));
    for (char c : id) EXPECT_FALSE(c >= 'A' && c <= 'F');
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(Text, IsUuidRefusesPathsAndNames) {
  // The last three have the right length of 36, so counting characters is not enough: the
  // separators and each digit matter.
  for (const char* bad :
       {"", "../../etc/passwd", "0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b7",
        "0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b7/", "0e6b2c1c_7a0e_4bd6_9c1a_2f3e4d5c6b78",
        "0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b7g"})
    EXPECT_FALSE(isUuid(bad)) << bad;
  EXPECT_TRUE(isUuid("0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b78"));
}

TEST(Text, PlainFileNameDropsWhatCouldDisguiseAName) {
  // Characters that are invisible or reorder the text are dropped, then spaces at the ends; other
  // letters past ASCII stay. A name with nothing left becomes file.
  const struct {
    const char* sent;
    const char* kept;
  } cases[] = {
      {"Statement of Claim.docx", "Statement of Claim.docx"},
      {"\xE1\xBB\x8Cl\xC3\xA1 Ventures.pdf", "\xE1\xBB\x8Cl\xC3\xA1 Ventures.pdf"},  // Ọlá
      {"writ\u202Efdp.exe", "writfdp.exe"},  // right-to-left override
      {"a\u2066b\u2069c\u200Fd\u061Ce.pdf", "abcde.pdf"},
      {"line\nbreak\ttab\x7F.pdf", "linebreaktab.pdf"},
      {"c1\xC2\x85.pdf", "c1.pdf"},  // U+0085
      {"  spaced.pdf  ", "spaced.pdf"},
      {"\u202E\x01 ", "file"},
      {"\xE2\x80\x94 dash.pdf", "\xE2\x80\x94 dash.pdf"},  // an em dash stays
  };
  for (const auto& c : cases) EXPECT_EQ(plainFileName(c.sent), c.kept) << c.sent;
  // The length is given because a plain C string would end at the zero byte, after nul.
  EXPECT_EQ(plainFileName(std::string_view("nul\0here.pdf", 12)), "nulhere.pdf");
}

TEST(Text, PluralTakesTheSingularForOne) {
  EXPECT_EQ(plural(1, "document", "documents"), "1 document");
  EXPECT_EQ(plural(0, "case", "cases"), "0 cases");
  EXPECT_EQ(plural(7, "case", "cases"), "7 cases");
}

}  // namespace
}  // namespace dw
