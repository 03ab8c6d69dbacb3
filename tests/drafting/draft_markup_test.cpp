#include "drafting/draft_markup.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(DraftMarkup, KeepsFormattingAndDropsEverythingElse) {
  struct Row {
    const char* in;
    const char* out;
  };
  for (auto row : {
           // What the editor itself produces stays as it is.
           Row{"<p style=\"text-align:right\"><b>SUIT NO:</b> <i>x</i><br><u>y</u></p>",
               "<p style=\"text-align:right\"><b>SUIT NO:</b> <i>x</i><br><u>y</u></p>"},
           Row{"<table class=\"parties-t\"><tr><td colspan=\"2\">AND</td></tr></table>",
               "<table class=\"parties-t\"><tr><td colspan=\"2\">AND</td></tr></table>"},
           Row{"<div>typed<br></div><ul><li>one</li></ul>",
               "<div>typed<br></div><ul><li>one</li></ul>"},
           Row{"Smith &amp; Sons &lt;Ltd&gt; &#39;x&#39; &#x20A6;1",
               "Smith &amp; Sons &lt;Ltd&gt; &#39;x&#39; &#x20A6;1"},
           // Scripts, styles and embedded content go with their content.
           Row{"a<script>alert(1)</script>b", "ab"},
           Row{"a<SCRIPT type=x>alert('</p>')</SCRIPT >b", "ab"},
           Row{"<style>p{color:red}</style>x", "x"},
           Row{"<svg><script>alert(1)</script></svg>x<iframe src=y></iframe>", "x"},
           Row{"a<script>never closed", "a"},
           // Other elements go; their text stays.
           Row{"<a href=\"javascript:alert(1)\">link</a>", "link"},
           Row{"<img src=x onerror=alert(1)>after", "after"},
           Row{"<font color=red>red</font><input value=x>", "red"},
           // Attributes: only class, a plain style, and spans.
           Row{"<p onclick=\"alert(1)\" id=\"x\" class=\"fill evil\">t</p>",
               "<p class=\"fill\">t</p>"},
           Row{"<span style=\"background:url(javascript:x);text-align:center\">t</span>",
               "<span style=\"text-align:center\">t</span>"},
           Row{"<p style=\"TEXT-ALIGN: Center; color: expression(alert(1))\">t</p>",
               "<p style=\"text-align:center\">t</p>"},
           Row{"<td colspan=\"2000000\" rowspan=3>t</td>", "<td rowspan=\"3\">t</td>"},
           Row{"<p class=\"fill&quot; onclick=&quot;x\">t</p>", "<p>t</p>"},
           // Comments, declarations and stray markup characters.
           Row{"a<!-- <script>x</script> -->b<!DOCTYPE html><?xml x?>c", "abc"},
           Row{"1 < 2 > 0 & AT&T", "1 &lt; 2 &gt; 0 &amp; AT&amp;T"},
           Row{"x <p", "x "},
           // Every element is closed where it belongs, never outside the draft.
           Row{"<p><b>bold</p>", "<p><b>bold</b></p>"},
           Row{"</div></div>text<p>open", "text<p>open</p>"},
           Row{"<p>a</span>b</p>", "<p>ab</p>"},
       }) {
    EXPECT_EQ(cleanDraft(row.in).html.str(), row.out) << row.in;
  }
}

TEST(DraftMarkup, CountsPlaceholderElementsWhateverTheyHold) {
  struct Row {
    const char* in;
    int fills;
  };
  for (auto row : {
           Row{"<p>no placeholder</p>", 0},
           Row{"<span class=\"fill\">[day]</span>", 1},
           Row{"<span class=\"fill\">typed over</span><span class=\"x fill\"></span>", 2},
           Row{"<p>[day] written as text</p>", 0},
           Row{"<script><span class=\"fill\">x</span></script>", 0},
       }) {
    EXPECT_EQ(cleanDraft(row.in).fills, row.fills) << row.in;
  }
}

}  // namespace
}  // namespace dw
