/*
 * Checks how elapsed milliseconds of a running timer become a clock face, billable tenths of an
 * hour and a readable duration, and how a timer is matched to its case. Negative times are tried
 * throughout, as the system clock can move while a timer runs.
 */
#include "billing/timer_rules.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

constexpr int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute;

TEST(TimerRules, Clock) {
  // Part seconds are cut off, not rounded, so the extra 999 ms change nothing; hours run on past
  // 24.
  EXPECT_EQ(clockText(5 * kMinute + 9 * kSecond + 999), "00:05:09");
  EXPECT_EQ(clockText(27 * kHour), "27:00:00");
  EXPECT_EQ(clockText(0), "00:00:00");
  EXPECT_EQ(clockText(-3 * kHour), "00:00:00");  // a start in the future
}

TEST(TimerRules, HoursAndTheHint) {
  struct Row {
    int64_t ms;
    const char* hours;
    const char* duration;
  };
  // Billable time rounds up to the next six minutes with a minimum of one tenth, so 6 min 1 s is
  // already 0.2. The hint rounds to the nearest minute, at least 1, so the same time still reads 6
  // min.
  for (auto row : {
           Row{5 * kSecond, "0.1", "1 min"}, Row{20 * kSecond, "0.1", "1 min"},
           Row{kMinute, "0.1", "1 min"}, Row{6 * kMinute, "0.1", "6 min"},
           Row{6 * kMinute + kSecond, "0.2", "6 min"}, Row{61 * kMinute, "1.1", "1 hr 1 min"},
           Row{60 * kMinute, "1", "1 hr 0 min"}, Row{90 * kMinute, "1.5", "1 hr 30 min"},
           Row{2 * kHour + 59 * kMinute + 30 * kSecond, "3", "3 hr 0 min"}, Row{0, "0.1", "1 min"},
           Row{-2 * kHour, "0.1", "1 min"},  // the clock was set back
       }) {
    EXPECT_EQ(tenthsText(timerTenths(row.ms)), row.hours) << row.ms;
    EXPECT_EQ(fmtDur(row.ms), row.duration) << row.ms;
  }
}

TEST(TimerRules, ShortNameOfTheCase) {
  struct Row {
    const char* name;
    const char* want;
  };
  // The name is cut at a lone "v" or "v.", in either case, with white space on both sides. "vs"
  // and "v.Coast" do not match, while no-break spaces do.
  for (auto row :
       {Row{"A Ltd v. B Ltd", "A Ltd"}, Row{"A Ltd vs B Ltd", "A Ltd vs B Ltd"},
        Row{"Okafor V Lagos State", "Okafor"}, Row{"Adeyemi v Bello", "Adeyemi"},
        Row{"Re Estate of Ojo", "Re Estate of Ojo"}, Row{"Ivory v.Coast", "Ivory v.Coast"},
        Row{"Obi\xC2\xA0v.\xC2\xA0State", "Obi"}}) {
    EXPECT_EQ(shortName(row.name), row.want) << row.name;
  }
}

TEST(TimerRules, TimerForItsCaseOnly) {
  PracticeData data;
  EXPECT_FALSE(timerFor(data, "a"));
  // There is one timer for the whole practice, so asking for another case finds nothing even while
  // it runs.
  data.timer = RunningTimer{"a", 1, {}};
  EXPECT_TRUE(timerFor(data, "a"));
  EXPECT_FALSE(timerFor(data, "b"));
}

}  // namespace
}  // namespace dw
