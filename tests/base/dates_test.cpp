/*
 * Checks date arithmetic and display against a pinned today. PinnedClock fixes the current moment
 * while it is in scope, and dPlus and daysTo count from that day.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "test_clock.h"

namespace dw {
namespace {

TEST(Dates, DPlusCrossesMonthAndLeapYears) {
  struct Row {
    const char* today;
    int n;
    const char* want;
  };
  // Two days before 1 March is 27 February in 2026 but 28 February in 2024, which has a 29th. From
  // 31 January, 28 days reach the end of February and 30 reach 2 March.
  for (auto row : {Row{"2026-03-01", -2, "2026-02-27"}, Row{"2024-03-01", -2, "2024-02-28"},
                   Row{"2026-12-31", 1, "2027-01-01"}, Row{"2026-01-31", 30, "2026-03-02"},
                   Row{"2026-03-02", 0, "2026-03-02"}}) {
    PinnedClock clock(localNoon(row.today));
    EXPECT_EQ(dPlus(row.n), row.want) << row.today << " + " << row.n;
  }
}

TEST(Dates, DaysToCountsWholeLocalDays) {
  PinnedClock clock(localNoon("2026-03-29"));  // a daylight-saving change in many zones
  EXPECT_EQ(daysTo("2026-03-29"), 0);
  EXPECT_EQ(daysTo("2026-03-28"), -1);
  EXPECT_EQ(daysTo("2026-03-30"), 1);
  EXPECT_EQ(daysTo("2026-04-29"), 31);
  // No date gives no number, as 0 already means today.
  EXPECT_EQ(daysTo(""), std::nullopt);
  EXPECT_EQ(daysTo("not a date"), std::nullopt);
}

TEST(Dates, FmtDate) {
  struct Row {
    const char* in;
    const char* want;
  };
  for (auto row :
       {Row{"", "Not set"}, Row{"2026-03-02", "2 Mar 2026"}, Row{"2026-09-30", "30 Sept 2026"},
        Row{"2026-12-01", "1 Dec 2026"}, Row{"soon", "soon"}, Row{"2026-02-30", "2026-02-30"},
        Row{"2026-3-2", "2026-3-2"}}) {
    EXPECT_EQ(fmtDate(row.in), row.want) << row.in;
  }
}

TEST(Dates, IsoPadsMonthAndDay) {
  EXPECT_EQ(iso({2026, 3, 2}), "2026-03-02");
  EXPECT_EQ(iso({2026, 11, 25}), "2026-11-25");
}

}  // namespace
}  // namespace dw
