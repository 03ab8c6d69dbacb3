/*
 * Checks the calendar text built for court dates: how values are escaped, which lines an event
 * holds, which cases count as upcoming and how the download is named. courtCase supplies a case
 * with a fixed name and reference, and a test then sets just the fields it is about. lines cuts
 * the text at CRLF so that whole lines can be compared by position. icsFor takes its stamp time as
 * an argument, whereas the test of upcomingCourtDates has to pin the clock first.
 */
#include "tools/calendar_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

Case courtCase(std::string id, std::string next) {
  Case c;
  c.id = std::move(id);
  c.name = "Adeyemi v. Okafor";
  c.ref = "DW/2026/0008";
  c.next = std::move(next);
  return c;
}

// Splits at CRLF alone, so a lone newline stays inside its piece and shows up as a mismatch. Text
// that ended in CRLF would give one more, empty, piece.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    out.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return out;
    start = end + 2;
  }
}

// The backslash row fixes the order: a backslash before a semicolon must become three backslashes
// and the semicolon. Escaping the semicolon first and doubling backslashes afterwards would give
// four. CRLF counts as one break, not two.
TEST(IcsEsc, EscapesInOrder) {
  struct Row {
    const char* text;
    const char* want;
  };
  for (auto [text, want] : std::vector<Row>{
           {"Plain", "Plain"},
           {"Commercial Division, Lagos Island", "Commercial Division\\, Lagos Island"},
           {"A;B", "A\\;B"},
           {"back\\slash", "back\\\\slash"},
           {"\\;", "\\\\\\;"},
           {"one\ntwo", "one\\ntwo"},
           {"one\r\ntwo", "one\\ntwo"},
           {"one\rtwo", "one\\ntwo"},
           {"Ọlá, Ìbàdàn", "Ọlá\\, Ìbàdàn"},
       })
    EXPECT_EQ(icsEsc(text), want) << text;
}

TEST(IcsFor, WritesTheEventLineByLine) {
  Case c = courtCase("c1", "2026-03-02");
  c.suit = "LD/2741/GCM/2026";
  c.court = "Commercial Division, Lagos Island";
  c.judge = "Hon. Justice A. Bello";
  // 2026-03-02T09:15:27.481Z
  std::string text = icsFor({&c}, 1772442927481);
  EXPECT_EQ(lines(text),
            (std::vector<std::string>{
                "BEGIN:VCALENDAR",
                "VERSION:2.0",
                "PRODID:-//Tessavant//Dockwell//EN",
                "CALSCALE:GREGORIAN",
                "METHOD:PUBLISH",
                "BEGIN:VEVENT",
                "UID:c1-20260302@dockwell",
                "DTSTAMP:20260302T091527Z",
                "DTSTART;VALUE=DATE:20260302",
                "DTEND;VALUE=DATE:20260303",
                "SUMMARY:Court: Adeyemi v. Okafor",
                "LOCATION:Commercial Division\\, Lagos Island\\, High Court of Lagos State",
                "DESCRIPTION:Suit No LD/2741/GCM/2026\\nOur ref DW/2026/0008\\nBefore "
                "Hon. Justice A. Bello",
                "BEGIN:VALARM",
                "TRIGGER:-P1D",
                "ACTION:DISPLAY",
                "DESCRIPTION:Court tomorrow: Adeyemi v. Okafor",
                "END:VALARM",
                "END:VEVENT",
                "END:VCALENDAR",
            }));
  EXPECT_THAT(text, Not(HasSubstr("\r\n\r\n")));
  EXPECT_NE(text.back(), '\n');
}

// An all-day event ends on the day after it, since DTEND is exclusive, so the end date has to roll
// over months, years and 29 February in 2028.
TEST(IcsFor, EndsAcrossMonthsAndYearsAndFillsGaps) {
  struct Row {
    const char* next;
    const char* end;
  };
  for (auto [next, end] : std::vector<Row>{{"2026-12-31", "DTEND;VALUE=DATE:20270101"},
                                           {"2026-02-28", "DTEND;VALUE=DATE:20260301"},
                                           {"2028-02-28", "DTEND;VALUE=DATE:20280229"},
                                           {"2026-04-30", "DTEND;VALUE=DATE:20260501"}}) {
    Case c = courtCase("c1", next);
    // The CRLF on both sides makes this match a whole line, not part of a longer one.
    EXPECT_THAT(icsFor({&c}, 0), HasSubstr("\r\n" + std::string(end) + "\r\n")) << next;
  }
  Case bare = courtCase("c2", "2026-05-04");
  std::string text = icsFor({&bare}, 0);
  EXPECT_THAT(text, HasSubstr("\r\nLOCATION:High Court of Lagos State\r\n"));
  EXPECT_THAT(text, HasSubstr("\r\nDESCRIPTION:Suit No pending\\nOur ref DW/2026/0008\r\n"));
}

TEST(IcsFor, KeepsTheUidWhileTheDateHoldsAndHostileTextStaysOnItsLine) {
  Case c = courtCase("c1", "2026-05-04");
  c.name = "A, B; C\\D\r\nEND:VCALENDAR";
  std::string first = icsFor({&c}, 0);
  std::string again = icsFor({&c}, 86'400'000);
  // Index 6 is the UID line: five calendar header lines and BEGIN:VEVENT come before it.
  auto uid = [](const std::string& t) { return lines(t)[6]; };
  EXPECT_EQ(uid(first), uid(again));
  EXPECT_THAT(first, HasSubstr("\r\nSUMMARY:Court: A\\, B\\; C\\\\D\\nEND:VCALENDAR\r\n"));
  // The same 20 lines as for a plain event, so the line break in the name has added none.
  EXPECT_EQ(lines(first).size(), 20u);
  c.next = "2026-05-05";
  EXPECT_NE(uid(icsFor({&c}, 0)), uid(first));
}

TEST(UpcomingCourtDates, KeepsTodayAndLaterInTheGivenOrder) {
  PinnedClock clock(localNoon("2026-12-15"));
  Case later = courtCase("a", "2027-06-01"), today = courtCase("b", "2026-12-15"),
       past = courtCase("c", "2026-12-14"), none = courtCase("d", ""),
       tomorrow = courtCase("e", "2026-12-16");
  // The kept cases are not sorted by date: 2027-06-01 stays ahead of today because it was passed
  // first. The case with an empty date drops out along with yesterday's.
  auto kept = upcomingCourtDates({&later, &today, &past, &none, &tomorrow});
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0]->id, "a");
  EXPECT_EQ(kept[1]->id, "b");
  EXPECT_EQ(kept[2]->id, "e");
}

TEST(CourtDateFileName, SlugsTheSuitOrTheReference) {
  Case c = courtCase("c1", "2026-05-04");
  c.suit = "LD/2741/GCM/2026";
  EXPECT_EQ(courtDateFileName(c), "court-date-LD-2741-GCM-2026.ics");
  c.suit = "";
  EXPECT_EQ(courtDateFileName(c), "court-date-DW-2026-0008.ics");
  // A run of slashes, spaces and non-ASCII letters collapses into a single hyphen.
  c.suit = "ID / 55 // Ọ́ 2026";
  EXPECT_EQ(courtDateFileName(c), "court-date-ID-55-2026.ics");
}

}  // namespace
}  // namespace dw
