/*
 * Checks that text placed in markup is escaped once and only once. h fills each {} of a template:
 * plain text is escaped, while an Html value, already markup, goes in as it is.
 */
#include "base/html.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(Html, TextIsEscapedAndMarkupIsPlacedAsIs) {
  Html cell = h("<td>{}</td>", "<img src=x onerror=alert(1)> & 'quotes' \"too\"");
  EXPECT_EQ(cell.str(),
            "<td>&lt;img src=x onerror=alert(1)&gt; &amp; &#39;quotes&#39; &quot;too&quot;</td>");
  // Escaping cell again would turn its &lt; into &amp;lt; and show the code to the reader.
  EXPECT_EQ(h("<tr>{}{}</tr>", cell, Html::literal("<td></td>")).str(),
            "<tr>" + cell.str() + "<td></td></tr>");
  EXPECT_EQ(Html::text("a<b").str(), "a&lt;b");
  Html joined = Html::literal("<p>");
  // Appending follows the same rule: a string is escaped, an Html value is not.
  joined += "x>y";
  joined += Html::literal("</p>");
  EXPECT_EQ(joined.str(), "<p>x&gt;y</p>");
}

TEST(Html, NumbersAreWrittenInFull) {
  EXPECT_EQ(h("{} {} {} {}", 7, int64_t{-12}, 2.5, 1e21).str(), "7 -12 2.5 1e+21");
  EXPECT_EQ(h("{}%", 100).str(), "100%");
}

TEST(Html, PlaceholdersAreCountedAtCompileTime) {
  static_assert(html_detail::placeholders("") == 0);
  static_assert(html_detail::placeholders("<b>{}</b>{}") == 2);
  static_assert(html_detail::placeholders("{{}}") == 1);
  EXPECT_EQ(h("no placeholders").str(), "no placeholders");
}

}  // namespace
}  // namespace dw
