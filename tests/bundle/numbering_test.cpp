/*
 * Checks the arithmetic that gives a bundle its page numbers: documents are grouped by tab,
 * numbered after the index and any dividers, and shown as page references. Since the index prints
 * those references and its own length shifts them, IndexFit is asked again after each pour until
 * the page count holds.
 */
#include "bundle/numbering.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// Kept apart from the digits in the expected strings, since a hex escape would take a following
// digit as part of itself.
const std::string kDash = "\xE2\x80\x93";

CaseDocument in(std::string section) {
  CaseDocument d;
  d.section = std::move(section);
  return d;
}

TEST(Numbering, GroupsOnlyTabsThatHoldDocumentsInTabOrder) {
  std::vector<CaseDocument> docs = {in("A"), in("C"), in("C"), in("F")};
  std::vector<const CaseDocument*> list;
  for (auto& d : docs) list.push_back(&d);
  EXPECT_EQ(groupByTab(list), (std::vector<TabGroup>{{"A", {0}}, {"C", {1, 2}}, {"F", {3}}}));
}

TEST(Numbering, PageReferences) {
  EXPECT_EQ(pageRef(6, 1), "6");
  EXPECT_EQ(pageRef(3, 2), "3" + kDash + "4");
  EXPECT_EQ(pageRef(10, 12), "10" + kDash + "21");
  EXPECT_EQ(pageRef(7, 0), "\xE2\x80\x94");
}

// Tab A holds a two-page document, tab C a one-page one.
const std::vector<TabGroup> kAandC = {{"A", {0}}, {"C", {1}}};

TEST(Numbering, Table) {
  struct Row {
    const char* what;
    std::vector<TabGroup> groups;
    std::vector<int> pages;
    int indexPages;
    bool dividers;
    // Holds the first page of each document, its reference, and the last number used. A tab has
    // one divider however many documents it holds, and a document without pages takes no number,
    // so the one after it also starts at 2.
    Numbering expected;
  } rows[] = {
      {"index page 1, divider A 2, A's document 3-4, divider C 5, C's document 6",
       kAandC,
       {2, 1},
       1,
       true,
       {{3, 6}, {"3" + kDash + "4", "6"}, 6}},
      {"without dividers the first document follows the index",
       kAandC,
       {2, 1},
       1,
       false,
       {{2, 4}, {"2" + kDash + "3", "4"}, 4}},
      {"an index of two pages counts both",
       kAandC,
       {2, 1},
       2,
       false,
       {{3, 5}, {"3" + kDash + "4", "5"}, 5}},
      {"a twelve-page PDF spans twelve numbers",
       {{"C", {0, 1}}},
       {12, 1},
       1,
       true,
       {{3, 15}, {"3" + kDash + "14", "15"}, 15}},
      {"a document that gave no pages",
       {{"B", {0, 1}}},
       {0, 3},
       1,
       false,
       {{2, 2}, {"\xE2\x80\x94", "2" + kDash + "4"}, 4}},
  };
  for (auto& row : rows)
    EXPECT_EQ(number(row.groups, row.pages, row.indexPages, row.dividers), row.expected)
        << row.what;
}

TEST(IndexFit, SettlesOnTheCountAPourTakes) {
  struct Row {
    const char* what;
    int measured;
    std::vector<int> pours;  // what each pour of the index takes
    int settled;             // the index's pages at the end
    size_t rounds;           // pours until it holds
  } rows[] = {
      {"the measured count holds", 2, {2}, 2, 1},
      {"fewer pages: number again", 3, {2, 2}, 2, 2},
      {"more pages: number again", 1, {2, 2}, 2, 2},
      {"k, k+1, k: keeps the larger and pads", 3, {4, 3}, 4, 2},
      {"k, k-1, k: keeps the larger and pads", 3, {2, 3, 2}, 3, 3},
  };
  // settle is called once per pour, as its answer depends on earlier ones. In the last row 3 drops
  // to 2, a pour of 3 raises it again, and the next pour of 2 is accepted with 3 kept; dropping
  // once more could go on for ever.
  for (auto& row : rows) {
    IndexFit fit(row.measured);
    size_t round = 0;
    while (round < row.pours.size() && !fit.settle(row.pours[round])) ++round;
    EXPECT_EQ(round + 1, row.rounds) << row.what;
    EXPECT_EQ(fit.assumed(), row.settled) << row.what;
  }
}

}  // namespace
}  // namespace dw
