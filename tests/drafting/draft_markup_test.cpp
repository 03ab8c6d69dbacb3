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
           Row{"<p onclick=\"alert(1)\" id=\"x\" class=\"fill evil\">[t]</p>",
               "<p class=\"fill\">[t]</p>"},
           Row{"<span style=\"background:url(javascript:x);text-align:center\">t</span>",
               "<span style=\"text-align:center\">t</span>"},
           Row{"<p style=\"TEXT-ALIGN: Center; color: expression(alert(1))\">t</p>",
               "<p style=\"text-align:center\">t</p>"},
           Row{"<td colspan=\"2000000\" rowspan=3>t</td>", "<td rowspan=\"3\">t</td>"},
           Row{"<p class=\"fill&quot; onclick=&quot;x\">[t]</p>", "<p>[t]</p>"},
           // A style written by a word processor keeps what it may keep.
           Row{"<p style=\"font-family:&quot;Times New Roman&quot;;text-align:justify\">t</p>",
               "<p style=\"text-align:justify\">t</p>"},
           Row{"<p style=\"margin-left:36pt;text-indent:-18pt\">t</p>",
               "<p style=\"margin-left:36pt;text-indent:-18pt\">t</p>"},
           Row{"<p style=\"margin-top:-9999px;margin-left:-2cm;padding:0 0.5in\">t</p>",
               "<p style=\"padding:0 0.5in\">t</p>"},
           Row{"<p style=\"margin-left:9999px;text-indent:1e9em;margin-bottom:6pt\">t</p>",
               "<p style=\"margin-bottom:6pt\">t</p>"},
           // Lists keep where their numbering starts and how it counts.
           Row{"<ol start=\"4\" type=\"a\" reversed><li value=\"7\">x</li></ol>",
               "<ol start=\"4\" type=\"a\"><li value=\"7\">x</li></ol>"},
           Row{"<ol start=\"99999\" type=\"disc\"><li value=\"-1\">x</li></ol>",
               "<ol><li>x</li></ol>"},
           // Block elements that go leave their paragraph breaks behind.
           Row{"<blockquote><a href=\"x\">link text</a></blockquote><dl><dt>det</dt></dl>",
               "<div>link text</div><div><div>det</div></div>"},
           Row{"<section><p>a</section>b", "<div><p>a</p></div>b"},
           Row{"<pre>line 1\nline 2</pre>", "<div>line 1<br>line 2</div>"},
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

TEST(DraftMarkup, CountsPlaceholdersNotYetTypedOver) {
  struct Row {
    const char* in;
    int fills;
  };
  for (auto row : {
           Row{"<p>no placeholder</p>", 0},
           Row{"<span class=\"fill\">[day]</span>", 1},
           Row{"<span class=\"fill\">typed over</span><span class=\"x fill\"></span>", 1},
           Row{"<span class=\"fill\"><b>[date]</b>&nbsp;</span>", 1},
           Row{"<p>[day] written as text</p>", 0},
           Row{"<script><span class=\"fill\">x</span></script>", 0},
       }) {
    EXPECT_EQ(cleanDraft(row.in).fills, row.fills) << row.in;
  }
  // What was typed over is ordinary text: it loses the placeholder's mark.
  EXPECT_EQ(cleanDraft("<span class=\"fill\">15th</span>").html.str(), "<span>15th</span>");
  EXPECT_EQ(cleanDraft("<td class=\"fill parties-t\">Ade</td>").html.str(),
            "<td class=\"parties-t\">Ade</td>");
}

}  // namespace
}  // namespace dw
