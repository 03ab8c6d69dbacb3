/*
 * Checks how case references are numbered and compared, the wording of the conflict check note,
 * and the defaults of a new case. nextRef takes the year from the clock and the number from
 * data.seq, which it also advances, so those tests pin the date.
 */
#include "tracker/case_lifecycle.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "test_clock.h"

namespace dw {
namespace {

TEST(CaseLifecycle, ReferencesAreIssuedInTurnAndNeverAgain) {
  PinnedClock clock{localNoon("2026-12-15")};
  struct Row {
    std::optional<int64_t> seq;
    const char* ref;
    int64_t after;
  };
  // The stored value is the last number issued. A missing, zero or negative one counts as 1, so
  // the next is 0002. Padding is to four digits, and 10000 simply grows wider.
  for (auto row : {Row{7, "DW/2026/0008", 8}, Row{std::nullopt, "DW/2026/0002", 2},
                   Row{0, "DW/2026/0002", 2}, Row{-4, "DW/2026/0002", 2},
                   Row{9999, "DW/2026/10000", 10000}, Row{41, "DW/2026/0042", 42}}) {
    PracticeData data;
    data.seq = row.seq;
    EXPECT_EQ(nextRef(data), row.ref);
    EXPECT_EQ(data.seq, row.after);
  }
  PracticeData data;
  data.seq = 7;
  (void)nextRef(data);
  // This pin takes over while the earlier one is still in scope. The call before it moved seq from
  // 7 to 8, hence 0009.
  PinnedClock nextYear{localNoon("2027-01-02")};
  EXPECT_EQ(nextRef(data), "DW/2027/0009");  // a new year does not restart the count
}

TEST(CaseLifecycle, ReferencesAreUniqueWithoutRegardToCase) {
  PracticeData data;
  data.cases.emplace_back().id = "a";
  data.cases.back().ref = "DW/2026/0003";
  EXPECT_TRUE(refTaken(data, "dw/2026/0003"));
  EXPECT_FALSE(refTaken(data, "dw/2026/0003", "a"));  // a case never clashes with itself
  EXPECT_FALSE(refTaken(data, "DW/2026/0004"));
}

TEST(CaseLifecycle, TheConflictNoteAndItsItem) {
  PinnedClock clock{localNoon("2026-12-15")};
  EXPECT_EQ(conflictCheckNote(0), "Conflict check run on 15 Dec 2026: no matches found.");
  EXPECT_EQ(conflictCheckNote(1), "Conflict check run on 15 Dec 2026: 1 related case reviewed.");
  EXPECT_EQ(conflictCheckNote(3), "Conflict check run on 15 Dec 2026: 3 related cases reviewed.");
  // The checklist item that covers the conflict check has a different id on each side.
  EXPECT_EQ(conflictCheckItem("plaintiff"), "pre-0");
  EXPECT_EQ(conflictCheckItem("defendant"), "rec-2");
  Case c = newCase();
  EXPECT_EQ(c.id.size(), 36u);
  ASSERT_TRUE(c.bundle);
  EXPECT_EQ(c.bundle->title, "Trial Bundle");
  EXPECT_TRUE(c.bundle->cover && c.bundle->dividers);
  EXPECT_FALSE(c.sample);
  EXPECT_FALSE(c.billing);
}

}  // namespace
}  // namespace dw
