/*
 * Packs small Word bodies into .docx files in memory, opens them with DocxDocument and compares
 * the text or HTML that comes back with the exact string expected. Most bodies go through docxOf,
 * which also takes styles, numbering, relationships and further parts; the refusal tests often
 * pack the zip themselves, to control the main part byte by byte. Opening and rendering can each
 * fail with a message, so a result is tested before it is used. As whole strings are compared, a
 * change in nesting, attribute order or message wording fails here.
 */
#include "formats/docx_reader.h"

#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

using fixtures::docxOf;
using fixtures::para;

// Opens and renders in two steps, each of which reports its own message. After a failure it
// returns an empty string, so the caller's comparison fails too and no absent result is read.
// EXPECT is used because a gtest ASSERT can't stand in a function that returns a value.
std::string htmlOf(const std::string& docx) {
  auto doc = DocxDocument::open("a.docx", docx);
  EXPECT_TRUE(doc) << doc.message();
  if (!doc) return "";
  auto html = doc->html();
  EXPECT_TRUE(html) << html.message();
  return html ? html->str() : "";
}

TEST(DocxReader, RawTextIsParagraphsWithBlankLines) {
  std::string body =
      para("IN THE HIGH COURT") +
      "<w:p><w:r><w:t>Suit No:</w:t><w:tab/><w:t>LD/1/2026</w:t><w:br/>"
      "<w:t>line two</w:t></w:r></w:p>"
      "<w:p><w:hyperlink r:id=\"x\"><w:r><w:t>linked</w:t></w:r></w:hyperlink>"
      "<w:r><w:delText>gone</w:delText></w:r><w:del><w:r><w:t>deleted</w:t></w:r></w:del>"
      "<w:ins><w:r><w:t> inserted</w:t></w:r></w:ins>"
      "<w:r><w:instrText>PAGE</w:instrText></w:r></w:p>"
      "<w:tbl><w:tr><w:tc>" +
      para("Claimant") + "</w:tc><w:tc>" + para("Ade") +
      "</w:tc></w:tr></w:tbl>"
      "<w:sdt><w:sdtContent>" +
      para("in a content control") + "</w:sdtContent></w:sdt>";
  auto doc = DocxDocument::open("a.docx", docxOf(body));
  ASSERT_TRUE(doc) << doc.message();
  // Paragraphs from table cells and the content control come in document order, each closed by a
  // blank line like the rest. A tab element gives a tab and a break gives one newline. Text in a
  // link or an insertion stays, while deleted text and the field code PAGE drop out, which leaves
  // "linked inserted".
  EXPECT_EQ(doc->rawText(),
            "IN THE HIGH COURT\n\nSuit No:\tLD/1/2026\nline two\n\nlinked inserted\n\n"
            "Claimant\n\nAde\n\nin a content control\n\n");
}

TEST(DocxReader, HtmlKeepsHeadingsAndRunFormats) {
  // Three routes to a heading: the style named Title gives level 1, "heading 2" gives level 2, and
  // the style named Mine gets its level from outlineLvl. That value counts from 0, so 2 becomes
  // h3.
  std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Outline\"><w:name w:val=\"Mine\"/>"
      "<w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr></w:style>";
  // Neighbouring runs of equal format share one tag, so "bold " and "still" end up in a single
  // strong. A bold value of 0 and an underline of none turn the format off, so "both" isn't bold
  // and "th" is only raised. The last paragraph is empty and leaves nothing in the HTML.
  std::string body =
      "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>WRIT</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:t>Parties</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Outline\"/></w:pPr><w:r><w:t>Reliefs</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>bold </w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
      "<w:t>still</w:t></w:r><w:r><w:rPr><w:b w:val=\"0\"/><w:i/><w:u w:val=\"single\"/></w:rPr>"
      "<w:t>both</w:t></w:r><w:r><w:rPr><w:u w:val=\"none\"/><w:vertAlign w:val=\"superscript\"/>"
      "</w:rPr><w:t>th</w:t></w:r><w:r><w:br/><w:t>next</w:t></w:r></w:p>"
      "<w:p></w:p>";
  EXPECT_EQ(htmlOf(docxOf(body, styles)),
            "<h1>WRIT</h1><h2>Parties</h2><h3>Reliefs</h3>"
            "<p><strong>bold still</strong><em><u>both</u></em><sup>th</sup><br>next</p>");
}

TEST(DocxReader, HtmlEscapesEverythingFromTheFile) {
  // The entities here belong to the XML: once parsed they are plain characters, which the HTML
  // writer must escape again. The quotes are bare in the XML, yet they too must come out as
  // entities.
  std::string body = para("&lt;img src=x onerror=alert(1)&gt; &amp; \"quoted\" 'single'");
  EXPECT_EQ(htmlOf(docxOf(body)),
            "<p>&lt;img src=x onerror=alert(1)&gt; &amp; &quot;quoted&quot; &#39;single&#39;</p>");
}

TEST(DocxReader, HtmlNestsListsFromTheNumbering) {
  // A paragraph names a num, the num points to an abstractNum, and that holds a format for each
  // level. Here level 0 is decimal and becomes ol, while level 1 is a bullet and becomes ul.
  std::string numbering =
      "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt "
      "w:val=\"decimal\"/></w:lvl>"
      "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
  auto item = [](int level, const std::string& text) {
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
           "\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
  };
  // A deeper item opens its list inside the item still open above it, so "one-a" lands within
  // "one". The plain paragraph closes the lists, so "deep first" at level 1 finds no parent and
  // gets an outer item made for it, with ul at both depths. A numId of 0 takes a paragraph out of
  // numbering.
  std::string body = item(0, "one") + item(1, "one-a") + item(1, "one-b") + item(0, "two") +
                     para("after") + item(1, "deep first") +
                     "<w:p><w:pPr><w:numPr><w:numId w:val=\"0\"/></w:numPr></w:pPr>"
                     "<w:r><w:t>numbering removed</w:t></w:r></w:p>";
  EXPECT_EQ(htmlOf(docxOf(body, "", numbering)),
            "<ol><li>one<ul><li>one-a</li><li>one-b</li></ul></li><li>two</li></ol>"
            "<p>after</p><ul><li><ul><li>deep first</li></ul></li></ul><p>numbering removed</p>");
}

TEST(DocxReader, HtmlTablesSpanMergedCells) {
  // An empty cell still holds a paragraph, since a Word table cell has to contain one.
  auto cell = [](const std::string& props, const std::string& text) {
    return "<w:tc><w:tcPr>" + props + "</w:tcPr>" + (text.empty() ? "<w:p/>" : para(text)) +
           "</w:tc>";
  };
  // A row marked tblHeader goes into the thead with th cells, and gridSpan 2 becomes colspan 2.
  // The restart cell and the continuing cell below it merge into rowspan 2, so the last row writes
  // two cells, not three. Its empty Role cell comes out without a paragraph inside.
  std::string body =
      "<w:tbl>"
      "<w:tr><w:trPr><w:tblHeader/></w:trPr>" +
      cell("<w:gridSpan w:val=\"2\"/>", "Parties") + cell("", "Role") +
      "</w:tr>"
      "<w:tr>" +
      cell("<w:vMerge w:val=\"restart\"/>", "Ade") + cell("", "a") + cell("", "Claimant") +
      "</w:tr>"
      "<w:tr>" +
      cell("<w:vMerge/>", "") + cell("", "b") + cell("", "") +
      "</w:tr>"
      "</w:tbl>";
  EXPECT_EQ(
      htmlOf(docxOf(body)),
      "<table><thead><tr><th colspan=\"2\"><p>Parties</p></th><th><p>Role</p></th></tr></thead>"
      "<tbody><tr><td rowspan=\"2\"><p>Ade</p></td><td><p>a</p></td><td><p>Claimant</p></td></tr>"
      "<tr><td><p>b</p></td><td></td></tr></tbody></table>");
}

TEST(DocxReader, HtmlEmbedsPicturesAsDataUrls) {
  // Extents are divided by 9525 to get pixels: 952500 gives a width of 100 and 476250 a height of
  // 50. The description is unescaped from the XML and escaped again for the alt attribute.
  std::string drawing =
      "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"952500\" cy=\"476250\"/>"
      "<wp:docPr id=\"1\" name=\"p\" descr=\"Court &quot;seal&quot;\"/><a:graphic><a:graphicData>"
      "<pic:pic><pic:blipFill><a:blip r:embed=\"rImg\"/></pic:blipFill></pic:pic>"
      "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
  // Neither the EMF picture nor the one with a web target gives an img. With nothing else in them,
  // their paragraphs vanish from the HTML as well.
  std::string emf = "<w:p><w:r><w:drawing><a:blip r:embed=\"rEmf\"/></w:drawing></w:r></w:p>";
  std::string web = "<w:p><w:r><w:drawing><a:blip r:embed=\"rWeb\"/></w:drawing></w:r></w:p>";
  std::string html =
      htmlOf(docxOf(drawing + emf + web, "", "",
                    {{"rImg", "image|media/seal.png"},
                     {"rEmf", "image|media/logo.emf"},
                     {"rWeb", "image|http://example.com/a.png"}},
                    {{"word/media/seal.png", "PNGDATA"}, {"word/media/logo.emf", "EMF"}}));
  EXPECT_EQ(html,
            "<p><img src=\"data:image/png;base64,UE5HREFUQQ==\" width=\"100\" height=\"50\" "
            "alt=\"Court &quot;seal&quot;\"></p>");
}

TEST(DocxReader, RefusesDamagedAndHostileFiles) {
  std::string good = docxOf(para("Hello"));
  std::string deep = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
  // Each round adds two elements, so 300 rounds nest 600 deep, well past the limit of 256.
  for (int i = 0; i < 300; ++i) deep = "<w:sdt><w:sdtContent>" + deep + "</w:sdtContent></w:sdt>";
  std::string bomb(64 << 20, ' ');  // packs about 1000 to 1
  struct Row {
    std::string bytes;
    const char* message;
  };
  // A cut file, plain text and a zip without word/document.xml share one message; XML that breaks
  // off inside the part gets the shorter one. The last two rows begin with the same bytes, and
  // only the name EncryptedPackage in the first makes it count as password-protected. Lengths are
  // passed because a string built from a bare literal would stop at its first zero byte: 16
  // letters of two bytes each make 32.
  for (const auto& row : {
           Row{good.substr(0, good.size() / 2),
               "a.docx could not be read: it is damaged or is not a valid Word (.docx) file."},
           Row{"not a zip at all",
               "a.docx could not be read: it is damaged or is not a valid Word (.docx) file."},
           Row{fixtures::zipOf({{"hello.txt", "hi"}}),
               "a.docx could not be read: it is damaged or is not a valid Word (.docx) file."},
           Row{fixtures::zipOf({{"word/document.xml", "<w:document><w:body>"}}),
               "a.docx could not be read: it is damaged."},
           Row{docxOf(deep), "a.docx could not be read: it nests more than 256 levels deep."},
           Row{fixtures::zipOf({{"word/document.xml", bomb}}),
               "a.docx could not be read: it unpacks to hundreds of times its size, as zip bombs "
               "do."},
           Row{std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0') +
                   std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32),
               "a.docx is password-protected. Remove the password, save it and upload it again."},
           Row{std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0'),
               "a.docx could not be read: it is in an older Office format, not Word (.docx); open "
               "it, save it as Word (.docx) and upload it again."},
       }) {
    auto doc = DocxDocument::open("a.docx", row.bytes);
    ASSERT_FALSE(doc);
    EXPECT_EQ(doc.message(), row.message);
  }
}

TEST(DocxReader, RefusesAPartLargerThanTheLimitWhateverItsPacking) {
  std::string big(65 << 20, 'a');
  // Changes every seventh byte by its position: index 7 gives 217 % 26 = 9, a 'j', and index 14
  // gives an 's'. The part isn't XML either, yet the size is what the message must name.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + (i * 31 % 26));
  auto doc = DocxDocument::open("big.docx", fixtures::zipOf({{"word/document.xml", big}}, true));
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.message(),
            "big.docx is longer than Dockwell can read: its contents come to more than 64 MB.");
}

// Tiny elements within every size limit would take ten times the part as a
// tree; the reader says so instead of taking the memory. A long genuine
// document still reads.
TEST(DocxReader, RefusesAPartWhoseTreeWouldNotFitInMemory) {
  std::string tiny = "<w:document><w:body>";
  // One round of both loops adds 676 elements of five bytes, 3,380 bytes in all, and the size is
  // tested only between rounds. The part thus ends just over 20 MB, far below the 64 MB limit, but
  // with more than four million elements.
  while (tiny.size() < (20 << 20))
    for (char a = 'a'; a <= 'z'; ++a)
      for (char b = 'a'; b <= 'z'; ++b) tiny += std::string("<") + a + b + "/>";
  tiny += "</w:body></w:document>";
  auto doc = DocxDocument::open("tiny.docx", fixtures::zipOf({{"word/document.xml", tiny}}, true));
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.message(),
            "tiny.docx is longer than Dockwell can read: reading it would take more than 160 MB "
            "of memory.");

  std::string long_;
  // Looking for the last paragraph, number 19999, shows that the text was read to its end.
  for (int i = 0; i < 20000; ++i)
    long_ += para("Paragraph " + std::to_string(i) + " of the claim.");
  auto read = DocxDocument::open("long.docx", docxOf(long_));
  ASSERT_TRUE(read) << read.message();
  EXPECT_NE(read->rawText().find("Paragraph 19999 of the claim."), std::string::npos);
}

}  // namespace
}  // namespace dw
