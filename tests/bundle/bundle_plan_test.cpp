/*
 * Checks the list of pages that makePlan lays out in print order, with the number and stamped
 * texts of each, and the sentences that report on a compile. shape flattens a plan into one line,
 * so that a test can compare the whole order at once.
 */
#include "bundle/bundle_plan.h"

#include <gtest/gtest.h>

#include "bundle/compile_texts.h"

namespace dw {
namespace {

Case greenfield() {
  Case c;
  c.name = "Greenfield v. Coastline";
  c.suit = "LD/2741/GCM/2026";
  return c;
}

// The pages in print order as "source:part:page#number".
std::string shape(const BundlePlan& plan) {
  std::string out;
  for (auto& p : plan.pages) {
    // Indexed by the value of PageSource, so the names must keep the order of its enumerators.
    static const char* names[] = {"cover", "index", "divider", "doc"};
    out += (out.empty() ? "" : " ") + std::string(names[static_cast<int>(p.source)]);
    if (p.source == PageSource::divider || p.source == PageSource::document)
      out += ":" + std::to_string(p.part);
    // Parts and pages count from 0, stamped numbers from 1: doc:0:1#4 is the second page of the
    // first document, stamped 4.
    if (p.source != PageSource::cover && p.source != PageSource::divider)
      out += ":" + std::to_string(p.page);
    out += "#" + std::to_string(p.number);
  }
  return out;
}

const std::vector<TabGroup> kTabsAandC = {{"A", {0}}, {"C", {1}}};

TEST(BundlePlan, CoverIndexDividersAndDocumentsInPrintOrder) {
  BundlePlan plan = makePlan(greenfield(), BundleSettings{}, kTabsAandC, {2, 1}, 1);
  EXPECT_EQ(shape(plan), "cover#0 index:0#1 divider:0#2 doc:0:0#3 doc:0:1#4 divider:1#5 doc:1:0#6");
  // Seven pages but a total of 6, since the cover is not numbered and bears no stamps.
  EXPECT_EQ(plan.numbering.total, 6);
  EXPECT_EQ(plan.pages[0].stamps, PageStamps{});
  EXPECT_EQ(plan.pages[4].stamps,
            (PageStamps{"Suit No: LD/2741/GCM/2026", "4",
                        "Greenfield v. Coastline \xC2\xB7 Trial Bundle", "Page 4 of 6"}));
}

TEST(BundlePlan, WithoutCoverAndDividersTheIndexIsPageOne) {
  BundleSettings s;
  s.cover = s.dividers = false;
  // An empty title is stamped as Trial Bundle, and an empty suit number as a dash.
  s.title = "";
  Case c = greenfield();
  c.suit = "";
  BundlePlan plan = makePlan(c, s, kTabsAandC, {2, 1}, 2);
  EXPECT_EQ(shape(plan), "index:0#1 index:1#2 doc:0:0#3 doc:0:1#4 doc:1:0#5");
  EXPECT_EQ(plan.pages[1].stamps,
            (PageStamps{"Suit No: \xE2\x80\x94", "2",
                        "Greenfield v. Coastline \xC2\xB7 Trial Bundle", "Page 2 of 5"}));
}

TEST(CompileTexts, StatusLines) {
  EXPECT_EQ(compiledText(2, 6, true), "Compiled 2 documents into 6 numbered pages plus cover.");
  EXPECT_EQ(compiledText(1, 3, false), "Compiled 1 document into 3 numbered pages.");
  EXPECT_EQ(preparingText("Writ.pdf"), "Preparing Writ.pdf\xE2\x80\xA6");
  EXPECT_EQ(renderingText("Writ.pdf", 3, 12), "Rendering Writ.pdf: page 3 of 12");
  EXPECT_EQ(failedText("x could not be read: it is damaged."),
            "The bundle could not be compiled: x could not be read: it is damaged.");
}

}  // namespace
}  // namespace dw
