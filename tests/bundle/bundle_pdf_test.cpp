/*
 * Checks how a planned bundle becomes the instructions for its PDF: where source pages are placed,
 * and the links, bookmarks, page labels and document information. The fixture lays out one small
 * bundle with makePlan, and the tests hand it to bundlePdfPlan with marks that tell where things
 * came to lie on each page. Page targets count from 0 over the whole file, whereas stamped numbers
 * leave the cover out. A last table checks the file's name.
 */
#include "bundle/bundle_pdf.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

CaseDocument doc(std::string name, std::string type, std::string section) {
  CaseDocument d;
  d.name = std::move(name);
  d.type = std::move(type);
  d.section = std::move(section);
  return d;
}

DocContent scans(std::vector<std::pair<int, int>> sizes) {
  DocContent c;
  c.form = DocContent::Form::scans;
  // Only the size matters to these tests, so the first two fields stay 0: 952 by 1347 is an
  // upright page, 1347 by 952 a landscape one.
  for (auto [w, h] : sizes) c.scans.push_back({0, 0, w, h});
  return c;
}

DocContent flow() {
  DocContent c;
  c.form = DocContent::Form::flow;
  return c;
}

// A bundle of a Word writ (2 pages) and a PDF exhibit whose second page is
// landscape, under tabs A and C, with cover and dividers: cover, index,
// divider A, writ ×2, divider C, exhibit ×2.
class BundlePdf : public ::testing::Test {
 protected:
  Case c = [] {
    Case c;
    c.name = "Ade v. Eko";
    c.suit = "LD/1/2026";
    return c;
  }();
  BundleSettings settings;
  std::vector<CaseDocument> stored = {doc("Writ.docx", "Writ of summons", "A"),
                                      doc("Receipts.pdf", "Exhibit / document", "C")};
  // These point into stored, so stored must be declared first and must not grow or be reassigned
  // afterwards.
  std::vector<const CaseDocument*> docs = {&stored[0], &stored[1]};
  // Built with push_back, which can move each DocContent in; a braced list would have to copy
  // them.
  std::vector<DocContent> contents = [] {
    std::vector<DocContent> v;
    v.push_back(flow());
    v.push_back(scans({{952, 1347}, {1347, 952}}));
    return v;
  }();
  std::vector<TabGroup> groups = {{"A", {0}}, {"C", {1}}};
  BundlePlan plan = makePlan(c, settings, groups, {2, 2}, 1);
  BundlePdfFacts facts{c,    settings,   docs,           contents,          groups,
                       plan, "Ade & Co", "Dockwell 1.0", "D:20261216090000"};
};

TEST_F(BundlePdf, PdfPagesGoWhereThePicturesAreAndLandscapeOnesTurn) {
  std::vector<PageMarks> marks(plan.pages.size());
  marks[6].picture = CssBox{68, 77, 658, 931};
  PdfAssembly a = bundlePdfPlan(facts, marks);
  ASSERT_EQ(a.placements.size(), 8u);
  for (size_t i : {0, 1, 2, 3, 4, 5}) EXPECT_FALSE(a.placements[i]) << i;
  ASSERT_TRUE(a.placements[6] && a.placements[7]);
  // The exhibit is document 1 but source 0: the writ before it is flow and supplies no source
  // pages.
  EXPECT_EQ(a.placements[6]->source, 0u);
  EXPECT_EQ(a.placements[6]->page, 0);
  EXPECT_FALSE(a.placements[6]->turn);
  EXPECT_EQ(a.placements[7]->page, 1);
  EXPECT_TRUE(a.placements[7]->turn);
  // The reported picture, in points from the bottom-left corner.
  EXPECT_NEAR(a.placements[6]->slot.left, 51, 0.01);
  // CSS boxes count pixels down from the top, PDF counts points up from the bottom, and a pixel is
  // 0.75 point. On an A4 page 841.89 points high, a top of 77 becomes 841.89 - 57.75 = 784.14.
  EXPECT_NEAR(a.placements[6]->slot.top, 841.89 - 77 * 0.75, 0.01);
  EXPECT_NEAR(a.placements[6]->slot.bottom, 841.89 - (77 + 931) * 0.75, 0.01);
  EXPECT_NEAR(a.placements[6]->slot.right, (68 + 658) * 0.75, 0.01);
  // Without a mark, the page's body.
  EXPECT_NEAR(a.placements[7]->slot.left, 51, 0.1);
  // The tolerance is narrow enough to tell this fallback from the reported picture, whose right
  // edge is 544.5.
  EXPECT_NEAR(a.placements[7]->slot.right, 544.25, 0.1);
}

TEST_F(BundlePdf, IndexRowsLinkToTheirDocumentsFirstPages) {
  std::vector<PageMarks> marks(2);
  marks[1].rows = {{CssBox{68, 200, 658, 20}, 0},
                   {CssBox{68, 240, 658, 20}, 1},
                   {CssBox{68, 280, 658, 20}, 7}};  // no such document: no link
  PdfAssembly a = bundlePdfPlan(facts, marks);
  ASSERT_EQ(a.links[1].size(), 2u);
  EXPECT_EQ(a.links[1][0].target, 3);
  EXPECT_EQ(a.links[1][1].target, 6);
  EXPECT_NEAR(a.links[1][1].rect.top, 841.89 - 240 * 0.75, 0.01);
}

TEST_F(BundlePdf, BookmarksLabelsAndInformation) {
  PdfAssembly a = bundlePdfPlan(facts, {});
  ASSERT_EQ(a.outline.size(), 4u);
  EXPECT_EQ(a.outline[0].title, "Cover");
  EXPECT_EQ(a.outline[1].title, "Index");
  EXPECT_EQ(a.outline[1].page, 1);
  EXPECT_EQ(a.outline[2].title, "Tab A: Originating processes and pleadings");
  EXPECT_EQ(a.outline[2].page, 2);  // its divider
  ASSERT_EQ(a.outline[2].children.size(), 1u);
  EXPECT_EQ(a.outline[2].children[0].title, "Writ of summons (Writ)");
  EXPECT_EQ(a.outline[2].children[0].page, 3);
  EXPECT_EQ(a.outline[3].title, "Tab C: Exhibits and documents");
  EXPECT_EQ(a.outline[3].children[0].title, "Exhibit / document (Receipts)");
  EXPECT_EQ(a.outline[3].children[0].page, 6);

  // The cover is "Cover"; the index is page 1 as stamped, and on.
  ASSERT_EQ(a.labels.size(), 2u);
  EXPECT_EQ(a.labels[0].prefix, "Cover");
  EXPECT_FALSE(a.labels[0].numbered);
  // With the cover at 0, a page's place equals its stamped number: the exhibit starts at place 6
  // and is stamped 6.
  EXPECT_EQ(a.labels[1].from, 1);
  EXPECT_TRUE(a.labels[1].numbered);
  EXPECT_EQ(a.labels[1].start, 1);

  EXPECT_EQ(a.info.title, "Trial Bundle - LD/1/2026");
  EXPECT_EQ(a.info.author, "Ade & Co");
  EXPECT_EQ(a.info.creator, "Dockwell 1.0");
}

TEST_F(BundlePdf, WithoutCoverOrDividersTabsOpenAtTheirFirstDocument) {
  settings.cover = false;
  settings.dividers = false;
  // The fixture's plan was made with cover and dividers still on, so the changed settings need a
  // new one: index at 0, writ at 1 and 2, exhibit at 3 and 4.
  BundlePlan bare = makePlan(c, settings, groups, {2, 2}, 1);
  BundlePdfFacts f{c, settings, docs, contents, groups, bare, "", "", ""};
  PdfAssembly a = bundlePdfPlan(f, {});
  ASSERT_EQ(a.outline.size(), 3u);
  EXPECT_EQ(a.outline[0].title, "Index");
  EXPECT_EQ(a.outline[1].page, 1);
  EXPECT_EQ(a.outline[2].page, 3);
  ASSERT_EQ(a.labels.size(), 1u);
  EXPECT_EQ(a.labels[0].from, 0);
  EXPECT_EQ(a.labels[0].start, 1);
}

TEST(BundlePdfName, TitleAndSuitNumberMadeSafeForAFileName) {
  struct Row {
    const char* title;
    const char* suit;
    const char* name;
  };
  // Each character that does not suit a file name becomes one hyphen, so the five after v2 give
  // five. The direction override U+202E is dropped instead, and .pdf is added even after .exe.
  // That literal is split because its last hex escape would otherwise take in the f and d that
  // follow.
  for (auto row : {
           Row{"Trial Bundle", "LD/2741/GCM/2026", "Trial Bundle - LD-2741-GCM-2026.pdf"},
           Row{"Trial Bundle", "", "Trial Bundle.pdf"},
           Row{"Bundle: \"Appeal\" <v2>?*|\\", "ID/9/2026",
               "Bundle- -Appeal- -v2----- - ID-9-2026.pdf"},
           Row{"Core\xE2\x80\xAE"
               "fdp.exe",
               "", "Corefdp.exe.pdf"},
       }) {
    Case c;
    c.suit = row.suit;
    BundleSettings s;
    s.title = row.title;
    EXPECT_EQ(bundlePdfName(c, s), row.name) << row.title;
  }
}

}  // namespace
}  // namespace dw
