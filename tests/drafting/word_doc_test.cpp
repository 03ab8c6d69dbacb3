/*
 * Builds a small draft from two blocks, wraps it with wordDoc and looks for the parts Word reads:
 * the Office namespaces, the escaped title, the print view and the page section. The draft is
 * compared through body.str(), so the test asks that it goes in unaltered, whatever the blocks
 * produce.
 */
#include "drafting/word_doc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drafting/blocks.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(WordDoc, OneLineOfHtmlWordOpens) {
  Case c;
  c.name = "Ade v Eko";
  c.side = "plaintiff";
  FirmSettings s;
  Html body = capt(tctx(c, s, {2026, 3, 2}), Html::literal("MOTION ON NOTICE")) +
              sign(tctx(c, s, {2026, 3, 2}));
  std::string doc = wordDoc("Motion <on> notice & more", body);
  EXPECT_THAT(doc, StartsWith("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                              "xmlns:w=\"urn:schemas-microsoft-com:office:word\"><head><meta "
                              "charset=\"utf-8\"><title>Motion &lt;on&gt; notice &amp; more</title>"
                              "<!--[if gte mso 9]><xml><w:WordDocument><w:View>Print</w:View>"));
  // A4 (595.3 x 841.9 pt) with one-inch margins, for the section holding the body.
  EXPECT_THAT(doc, HasSubstr("<style>@page Section1{size:595.3pt 841.9pt;margin:72pt 72pt 72pt "
                             "72pt;"));
  // This rule ties the div to the @page of the same name; without it the page size and margins
  // would not apply to the body.
  EXPECT_THAT(doc, HasSubstr("div.Section1{page:Section1}body{font-family:'Times New Roman',"
                             "serif;font-size:12pt;line-height:1.5}"));
  EXPECT_THAT(doc,
              HasSubstr("<body><div class=\"Section1\">" + body.str() + "</div></body></html>"));
  // The draft's own alignments travel with it.
  EXPECT_THAT(doc, HasSubstr("<h2 style=\"text-align:center\">"));
  EXPECT_THAT(doc, HasSubstr("<p style=\"text-align:right\"><b>SUIT NO:"));
  // This covers the embedded draft too, so a newline from capt or sign would also fail here.
  EXPECT_THAT(doc, Not(HasSubstr("\n")));
  EXPECT_THAT(doc, Not(HasSubstr("<!DOCTYPE")));
  EXPECT_THAT(doc, Not(HasSubstr("<?xml")));
}

}  // namespace
}  // namespace dw
