/*
 * Checks how one document becomes the content a bundle prints: HTML to pour for drafts, Word files
 * and spreadsheets, page pictures for PDFs, and nothing for a kind it cannot show. The fixture
 * sets a DocumentStore over FakeFiles; tests put bytes in it and call docContent through the
 * content helper. A file that is not stored still yields a notice to print, while one that cannot
 * be read, or whose pages cannot be written to disk, fails the document.
 */
#include "bundle/doc_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../documents/fixtures.h"
#include "base/text.h"
#include "fake_files.h"

namespace dw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class DocContentTest : public ::testing::Test {
 protected:
  FakeFiles files;
  // Built from files, so it must be declared after it; members are destroyed in reverse order, the
  // store first.
  DocumentStore store{files};
  std::vector<std::pair<int, int>> rendered;

  // Puts the bytes in the store under a fresh id and returns the matching record. EXPECT_TRUE is
  // used because a fatal ASSERT cannot stand in a function that returns a value.
  CaseDocument stored(std::string name, std::string kind, const std::string& bytes) {
    CaseDocument d;
    d.id = uid();
    d.name = std::move(name);
    d.kind = std::move(kind);
    d.type = "Exhibit / document";
    EXPECT_TRUE(store.put(d.id, bytes));
    return d;
  }
  Result<DocContent> content(const CaseDocument& d) {
    return docContent(d, store, 2,
                      [this](int page, int pages) { rendered.emplace_back(page, pages); });
  }
};

TEST_F(DocContentTest, HtmlDocumentsPourTheirOwnHtmlAfterTheLabel) {
  CaseDocument d;
  d.kind = "html";
  d.type = "Writ <of> summons";
  d.html = "<p>Body</p>";
  auto c = content(d);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->form, DocContent::Form::flow);
  // The label is plain text and gets escaped; the body is markup and keeps its tags.
  EXPECT_EQ(c->flow.str(), "<div class=\"doc-title\">Writ &lt;of&gt; summons</div><p>Body</p>");
}

TEST_F(DocContentTest, StoredMarkupIsCleanedAsADraftIs) {
  // As a crafted backup may hold it under the name of a draft.
  CaseDocument d;
  d.kind = "html";
  d.type = "Letter";
  d.html =
      "<meta http-equiv=\"refresh\" content=\"0;url=https://evil.example\">"
      "<p onclick=\"steal()\">Dear Sir,</p><img src=x onerror=\"steal()\">"
      "<svg onload=\"steal()\"></svg><form action=\"https://evil.example\"><input></form>"
      "<a href=\"javascript:steal()\">here</a><base href=\"https://evil.example/\">"
      "<script>steal()</script><object data=\"x\"></object><embed src=\"x\">";
  auto c = content(d);
  ASSERT_TRUE(c);
  std::string html = c->flow.str();
  EXPECT_THAT(html, HasSubstr("<p>Dear Sir,</p>"));
  EXPECT_THAT(html, HasSubstr("here"));
  // Looking for steal as well as for the tags means that a script's text must go too, not just the
  // tags around it. The words of the link stay although its address goes.
  for (const char* gone :
       {"<meta", "refresh", "onclick", "onerror", "onload", "<img", "<svg", "<form", "<input",
        "javascript:", "<base", "<script", "steal", "<object", "<embed", "evil.example"})
    EXPECT_THAT(html, Not(HasSubstr(gone))) << gone;
}

TEST_F(DocContentTest, AMissingStoredFileSaysSoAndTheCompileGoesOn) {
  // Each id is new and nothing is stored under it. The kind makes no difference: the result is a
  // success that holds a notice, so one lost file does not stop the rest.
  for (const char* kind : {"pdf", "docx", "xlsx"}) {
    CaseDocument d;
    d.id = uid();
    d.kind = kind;
    d.name = "Lost & found.pdf";
    d.type = "Exhibit / document";
    auto c = content(d);
    ASSERT_TRUE(c) << kind;
    EXPECT_EQ(c->form, DocContent::Form::flow);
    EXPECT_THAT(c->flow.str(), HasSubstr("<p><b>Lost &amp; found.pdf</b></p><p>The file for this "
                                         "document is not stored on this device. Upload it "
                                         "again to include it in the bundle.</p>"));
  }
}

TEST_F(DocContentTest, WordFilesAsHtml) {
  auto c = content(stored("Claim.docx", "docx", fixtures::docxOf(fixtures::para("Paragraph 1"))));
  ASSERT_TRUE(c) << c.message();
  EXPECT_THAT(c->flow.str(), StartsWith("<div class=\"doc-title\">Exhibit / document</div>"));
  EXPECT_THAT(c->flow.str(), HasSubstr("Paragraph 1"));
}

TEST_F(DocContentTest, SpreadsheetsGiveAHeadingAndATablePerSheetWithValues) {
  // Cells of type s hold an index into the shared strings given last: 0 is the amount, 1 is the
  // note. The escaped brackets are decoded on reading and escaped once more for the page, so they
  // look the same in both. A sheet without rows gives no heading.
  std::string book =
      fixtures::xlsxOf({{"Payments", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"},
                        {"Empty", ""},
                        {"Notes", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"}},
                       {"Amount &lt;paid&gt;", "Note"});
  auto c = content(stored("Schedule.xlsx", "xlsx", book));
  ASSERT_TRUE(c) << c.message();
  std::string html = c->flow.str();
  EXPECT_THAT(html, HasSubstr("<h3>Payments</h3><table>"));
  EXPECT_THAT(html, HasSubstr("Amount &lt;paid&gt;"));
  EXPECT_THAT(html, HasSubstr("<h3>Notes</h3><table>"));
  EXPECT_THAT(html, Not(HasSubstr("Empty")));

  auto csv = content(stored("Ledger.csv", "xlsx", "Date,Amount\n2026-03-02,100\n"));
  ASSERT_TRUE(csv) << csv.message();
  EXPECT_THAT(csv->flow.str(), HasSubstr("<td>Amount</td>"));
}

TEST_F(DocContentTest, PdfPagesAreImagesOneEachAndCountedInOrder) {
  std::vector<fixtures::PdfPage> pages(3);
  for (int i = 0; i < 3; ++i) pages[i].lines = {"Page " + std::to_string(i + 1)};
  auto c = content(stored("Exhibit C.pdf", "pdf", fixtures::pdfOf(pages)));
  ASSERT_TRUE(c) << c.message();
  EXPECT_EQ(c->form, DocContent::Form::scans);
  ASSERT_EQ(c->scans.size(), 3u);
  // The pages lie in one file in the temporary area, not in memory, and
  // go with the content.
  ASSERT_EQ(files.under("tmp").size(), 1u);
  // Each picture must open with the JPEG start marker FF D8 and close with the end marker FF D9,
  // which shows that its slice of the shared file is cut at the right bounds.
  for (size_t i = 0; i < c->scans.size(); ++i) {
    EXPECT_EQ(c->scans[i].width, 952);  // 595 pt at scale 1.6
    auto jpeg = c->scanJpeg(i);
    ASSERT_TRUE(jpeg) << jpeg.message();
    EXPECT_EQ(jpeg->substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(jpeg->substr(jpeg->size() - 2), "\xFF\xD9");
  }
  EXPECT_THAT(rendered, ElementsAre(std::pair(1, 3), std::pair(2, 3), std::pair(3, 3)));
}

TEST_F(DocContentTest, PagesTheDiskCannotTakeFailTheDocumentAndLeaveNoFile) {
  std::vector<fixtures::PdfPage> pages(3);
  CaseDocument d = stored("Exhibit C.pdf", "pdf", fixtures::pdfOf(pages));
  // Set after the exhibit is stored, so that the failure meets the writing of the page pictures.
  files.fail("append:tmp/");
  auto c = content(d);
  ASSERT_FALSE(c);
  EXPECT_THAT(c.message(), StartsWith("The pages of Exhibit C.pdf could not be written to the "
                                      "disk (tmp/pages-"));
  EXPECT_THAT(c.message(), HasSubstr(": No space left on device)."));
  EXPECT_THAT(files.under("tmp"), ElementsAre());
}

TEST_F(DocContentTest, AFileTheReadersRefuseFailsWithItsName) {
  struct Row {
    const char* name;
    const char* kind;
    std::string bytes;
  } rows[] = {
      {"Damaged.pdf", "pdf", "%PDF-1.4 not really"},
      {"Locked.pdf", "pdf", fixtures::pdfOf({fixtures::PdfPage{{"secret"}}}, true)},
      {"Broken.docx", "docx", "PK\x03\x04 not a zip"},
  };
  // Unlike a missing file, one that is there but cannot be opened is an error, and the message
  // must begin with the file's name.
  for (auto& row : rows) {
    auto c = content(stored(row.name, row.kind, row.bytes));
    ASSERT_FALSE(c) << row.name;
    EXPECT_THAT(c.message(), StartsWith(row.name)) << row.name;
  }
}

TEST_F(DocContentTest, AKindTheBundleCannotShowGivesNoPages) {
  CaseDocument d;
  d.kind = "doc";
  auto c = content(d);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->form, DocContent::Form::none);
}

}  // namespace
}  // namespace dw
