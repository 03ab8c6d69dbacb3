/*
 * Checks how the case list orders, searches, counts and renders cases, and how the diary strip
 * picks and words the coming court dates. The fixture holds the six sample cases under a clock
 * pinned to noon on 15 December 2026, so orders and countdowns can be written out as constants. A
 * test changes the ShellState or the data, then reads the outcome through refs() or in the HTML of
 * listBody() and renderDiary().
 */
#include "shell/case_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "sample/sample_practice.h"
#include "shell/diary_strip.h"
#include "test_clock.h"
#include "tools/court_diary.h"
#include "tracker/readiness.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A module whose figure names the case, to see where the list puts it.
class NamingModule : public Module {
 public:
  std::string_view id() const override { return "naming"; }
  std::string_view label() const override { return "Naming"; }
  void addActions(Actions&) const override {}
  Html pane(Context&) const override { return {}; }
  std::string figure(const Case& c) const override { return "figure of " + c.ref; }
};

class CaseList : public ::testing::Test {
 protected:
  NamingModule module;
  // Declared before data because members are built in order of declaration: the clock is pinned by
  // the time samplePractice() runs.
  PinnedClock clock{localNoon("2026-12-15")};
  PracticeData data = samplePractice();

  // Gives the references in the order shown, after sorted() has applied the state's query, filter
  // and sort order.
  std::vector<std::string> refs(const ShellState& state) {
    std::vector<std::string> out;
    for (const Case* c : sorted(data, state)) out.push_back(c->ref);
    return out;
  }
};

TEST_F(CaseList, SortOrders) {
  ShellState s;
  EXPECT_EQ(refs(s), (std::vector<std::string>{"DW/2026/0006", "DW/2026/0002", "DW/2026/0001",
                                               "DW/2026/0005", "DW/2026/0003", "DW/2025/0041"}));
  s.sortBy = "ready";  // 10, 23, 36, 67, 68, 88
  EXPECT_EQ(refs(s), (std::vector<std::string>{"DW/2026/0006", "DW/2026/0003", "DW/2026/0002",
                                               "DW/2026/0005", "DW/2026/0001", "DW/2025/0041"}));
  s.sortBy = "name";
  EXPECT_EQ(refs(s).front(), "DW/2026/0002");  // Doe v. ... before Estate of ...
  s.sortBy = "ref";
  EXPECT_EQ(refs(s).front(), "DW/2025/0041");
}

TEST_F(CaseList, EqualReadinessKeepsStoredOrderAndUndatedCasesSortLast) {
  // Readiness depends on the side as well as the checks, so both are copied to make the scores
  // equal. Case 1 is stored first and must stay ahead of case 3.
  data.cases[2].checks = data.cases[0].checks;  // case 3 now as ready as case 1
  data.cases[2].side = "plaintiff";
  data.cases[4].next = "";
  ShellState s;
  s.sortBy = "ready";
  auto r = refs(s);
  EXPECT_LT(std::find(r.begin(), r.end(), "DW/2026/0001"),
            std::find(r.begin(), r.end(), "DW/2026/0003"));
  s.sortBy = "next";
  EXPECT_EQ(refs(s).back(), "DW/2026/0005");
  EXPECT_EQ(listCountdown(data.cases[4]).text, "No date");
  EXPECT_FALSE(listCountdown(data.cases[4]).alarm);
}

TEST_F(CaseList, SearchAndFilter) {
  ShellState s;
  s.query = "GCM/2026";
  EXPECT_EQ(refs(s).size(), 4u);
  s.query = "northgate & sons";  // across the joins of name, ref, suit and client
  EXPECT_EQ(refs(s), std::vector<std::string>{"DW/2026/0003"});
  s.query = "0003 LD/905";
  EXPECT_EQ(refs(s), std::vector<std::string>{"DW/2026/0003"});
  // Query and filter apply together, and here they leave no case. The message repeats the query
  // between curly quotes, written below as their UTF-8 bytes.
  s.query = "Greenfield";
  s.filter = "defendant";
  EXPECT_TRUE(refs(s).empty());
  std::string body = listBody(data, s, module).str();
  EXPECT_THAT(
      body,
      HasSubstr("No cases match \xE2\x80\x9CGreenfield\xE2\x80\x9D. Try the case name, internal "
                "reference or suit number."));
  EXPECT_THAT(body, HasSubstr("<p class=\"count\">0 of 6 cases</p>"));
}

TEST_F(CaseList, CountLine) {
  ShellState s;
  // The angle brackets make the match cover the whole text of the element: "1 cases" or "6 of 6
  // cases" would fail.
  EXPECT_THAT(listBody(data, s, module).str(), HasSubstr(">6 cases<"));
  data.cases.resize(1);
  EXPECT_THAT(listBody(data, s, module).str(), HasSubstr(">1 case<"));
}

TEST_F(CaseList, CountdownsAndTheirAlarm) {
  struct Row {
    int days;
    const char* text;
    bool alarm;
  };
  // The alarm covers overdue dates, today and up to 3 days ahead; day 4 is the first without it.
  for (auto row : {Row{-2, "2d overdue", true}, Row{0, "Today", true}, Row{3, "in 3d", true},
                   Row{4, "in 4d", false}, Row{9, "in 9d", false}}) {
    Case c;
    c.next = dPlus(row.days);
    EXPECT_EQ(listCountdown(c).text, row.text);
    EXPECT_EQ(listCountdown(c).alarm, row.alarm) << row.days;
  }
}

TEST_F(CaseList, RowsEscapeWhatTheUserTyped) {
  data.cases[0].name = "<img src=x onerror=alert(1)> & \"Sons\"";
  std::string body = listBody(data, ShellState{}, module).str();
  EXPECT_THAT(body, Not(HasSubstr("<img")));
  EXPECT_THAT(body, HasSubstr("&lt;img src=x onerror=alert(1)&gt; &amp; &quot;Sons&quot;"));
}

TEST_F(CaseList, DiaryWindowAndRows) {
  PracticeData d;
  // Out of order on purpose, with both edges of the window: 30 days back and 7 ahead are in, 31
  // back and 8 ahead are out. That leaves five of the seven, sorted by date.
  for (int days : {8, 7, -30, -31, 0, 1, 3}) d.cases.emplace_back().next = dPlus(days);
  auto cases = diaryCases(d);
  std::vector<std::string> when;
  for (auto* c : cases) when.push_back(diaryWhen(c->next));
  // 2026-12-15 is a Tuesday: three days on is Friday 18 December, seven on 22 Dec.
  EXPECT_EQ(when, (std::vector<std::string>{"Date passed", "Today", "Tomorrow", "Fri 18 Dec",
                                            "Tue 22 Dec"}));
  std::string html = renderDiary(d).str();
  EXPECT_THAT(html, HasSubstr("Update the next date"));
  EXPECT_THAT(html, HasSubstr("Court not set"));
  EXPECT_THAT(html, Not(HasSubstr("more. Sort by next court date")));

  // Two more make seven cases in the window. The strip shows six, so one is left for the "more"
  // line, which the five above did not need.
  d.cases.emplace_back().next = dPlus(2);
  d.cases.emplace_back().next = dPlus(2);
  EXPECT_THAT(renderDiary(d).str(), HasSubstr("1 more. Sort by next court date to see them."));
  EXPECT_THAT(renderDiary(PracticeData{}).str(), HasSubstr("No court dates in the next 7 days."));
}

}  // namespace
}  // namespace dw
