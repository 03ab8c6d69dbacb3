/*
 * Checks the order of documents in a bundle and the operations that change it. The order is worked
 * out from each document's tab and number, while the stored list keeps its filing order. The moves
 * only rewrite those two fields, so most tests change a case and then compare the ids in bundle
 * order as one string.
 */
#include "bundle/bundle_order.h"

#include <gtest/gtest.h>

#include "bundle/sections.h"

namespace dw {
namespace {

// Leaving out the order gives a document that has none, which is not the same as being stored with
// 0 though it sorts alike.
CaseDocument doc(std::string id, std::string section, std::optional<int64_t> order = std::nullopt,
                 bool include = true) {
  CaseDocument d;
  d.id = std::move(id);
  d.name = d.id;
  d.section = std::move(section);
  d.order = order;
  d.include = include;
  return d;
}

std::string ids(const std::vector<const CaseDocument*>& docs) {
  std::string out;
  for (auto* d : docs) out += (out.empty() ? "" : " ") + d->id;
  return out;
}

std::string ids(const Case& c) {
  return ids(bundleDocs(c));
}

TEST(BundleOrder, ByTabThenOrderThenFilingOrder) {
  struct Row {
    const char* what;
    std::vector<CaseDocument> docs;
    const char* expected;
  } rows[] = {
      {"tab letter first", {doc("c1", "C"), doc("a1", "A"), doc("g1", "G")}, "a1 c1 g1"},
      {"order within a tab", {doc("a2", "A", 2), doc("a0", "A", 0), doc("a1", "A", 1)}, "a0 a1 a2"},
      {"missing order counts as 0", {doc("a1", "A", 1), doc("a-", "A")}, "a- a1"},
      {"equal keys keep the filing order",
       {doc("x", "B", 0), doc("y", "B", 0), doc("z", "B")},
       "x y z"},
      {"a tab that names none is G", {doc("bad", "Z"), doc("g", "G", 1), doc("f", "F")}, "f bad g"},
      {"excluded documents are listed alike",
       {doc("out", "A", 0, false), doc("in", "A", 1)},
       "out in"},
  };
  for (auto& row : rows) {
    Case c;
    c.docs = row.docs;
    EXPECT_EQ(ids(c), row.expected) << row.what;
  }
}

TEST(BundleOrder, IncludedDocsLeaveOutOnlyThoseMarkedFalse) {
  Case c;
  c.docs = {doc("a", "A", 0, false), doc("b", "A", 1), doc("c", "B")};
  c.docs[2].include.reset();  // absent counts as included
  EXPECT_EQ(ids(includedDocs(c)), "b c");
}

TEST(BundleOrder, NormaliseNumbersEachTabFromZero) {
  Case c;
  c.docs = {doc("a5", "A", 5), doc("b", "B", 7), doc("a2", "A", 2), doc("a-", "A")};
  normaliseOrder(c);
  EXPECT_EQ(ids(c), "a- a2 a5 b");
  std::vector<std::optional<int64_t>> orders;
  for (auto& d : c.docs) orders.push_back(d.order);
  // Tab A sorts as a- (0), a2, a5 and is numbered 0, 1, 2; B starts again from 0. The numbers are
  // written back in place, so read in stored order they are 2, 0, 1, 0.
  EXPECT_EQ(orders, (std::vector<std::optional<int64_t>>{2, 0, 1, 0}));  // a5 b a2 a-
}

TEST(BundleOrder, MovingToAnotherTabGoesLastThereAndClosesTheGap) {
  Case c;
  c.docs = {doc("a0", "A", 0), doc("a1", "A", 1), doc("c0", "C", 0), doc("c1", "C", 1),
            doc("c2", "C", 2)};
  ASSERT_TRUE(moveToTab(c, "c1", "A"));
  EXPECT_EQ(ids(c), "a0 a1 c1 c0 c2");
  // c1 is still fourth in the stored list; only its tab and number changed. Tab A already held 0
  // and 1, so it gets 2.
  EXPECT_EQ(c.docs[3].section, "A");
  EXPECT_EQ(c.docs[3].order, 2);
  EXPECT_EQ(c.docs[4].order, 1);  // c2 closes the gap

  // Refused moves return false and must leave the order alone, which the last check of this test
  // confirms.
  EXPECT_FALSE(moveToTab(c, "c1", "A")) << "the tab it is in";
  EXPECT_FALSE(moveToTab(c, "c0", "H")) << "no such tab";
  EXPECT_FALSE(moveToTab(c, "nobody", "B")) << "no such document";
  EXPECT_EQ(ids(c), "a0 a1 c1 c0 c2");
}

TEST(BundleOrder, UpAndDownSwapWithinTheTabOnly) {
  Case c;
  // Orders missing altogether: the tabs are renumbered before the swap.
  c.docs = {doc("a", "A"), doc("b", "A"), doc("c", "B")};
  EXPECT_FALSE(moveWithinTab(c, "a", -1)) << "first of its tab";
  EXPECT_FALSE(moveWithinTab(c, "b", +1)) << "last of its tab, though C follows";
  EXPECT_FALSE(moveWithinTab(c, "c", -1)) << "first of its tab, though A precedes";
  EXPECT_EQ(ids(c), "a b c");
  // After renumbering, a is 0 and b is 1, and the swap exchanges them. Without it both would count
  // as 0, and swapping equal numbers would move nothing.
  EXPECT_TRUE(moveWithinTab(c, "b", -1));
  EXPECT_EQ(ids(c), "b a c");
  EXPECT_TRUE(moveWithinTab(c, "b", +1));
  EXPECT_EQ(ids(c), "a b c");
}

TEST(Sections, SevenTabsAndTheirTitles) {
  EXPECT_EQ(SECTIONS.size(), 7u);
  EXPECT_EQ(tabTitle("A"), "Originating processes and pleadings");
  EXPECT_EQ(tabTitle("E"), "Court orders, notices and proof of service");
  // Tab letters are matched exactly, so a small "a" has no title, whereas a document with no
  // section at all falls into G.
  EXPECT_EQ(tabTitle("a"), "");
  EXPECT_EQ(tabOf(doc("x", "")), "G");
}

}  // namespace
}  // namespace dw
