// The court diary's "Add all to calendar" and a workspace's "Add to
// calendar", through App as the page calls them.
#include <gmock/gmock.h>

#include "app_fixture.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CalendarExport : public AppFixture {
 protected:
  // The practice with court dates set as the test needs (by reference).
  void dates(const std::vector<std::pair<std::string, std::string>>& nextByRef) {
    // Every case's date is blanked before the listed ones are set, so no sample date can slip into
    // an export. A reference that matches no case is skipped silently.
    PracticeData data = saved();
    for (auto& c : data.cases) {
      c.next = "";
      for (auto& [ref, next] : nextByRef)
        if (c.ref == ref) c.next = next;
    }
    restartWith(data);
    signIn();
  }
  // Gives "" when the download isn't found, which would satisfy a Not(HasSubstr) check by itself;
  // pair such checks with one for text that must be there.
  std::string fileOf(const Json& reply) {
    auto d = app->download("one", reply["data"]["download"].get<std::string>());
    return d ? std::get<std::string>(d->content) : "";
  }
};

TEST_F(CalendarExport, AllUpcomingDatesInPracticeOrderPastOnesLeftOut) {
  signIn();
  // The case that comes first in the practice gets the later date.
  std::string first, second;
  // Whichever of the two cases is stored first becomes first, so the test doesn't depend on their
  // order.
  for (auto& c : saved().cases)
    if (c.ref == "DW/2026/0001" || c.ref == "DW/2026/0002")
      (first.empty() ? first : second) = c.ref;
  // Today is 15 December 2026 here: the third date is one day past, the second is today and still
  // counts as upcoming.
  dates({{first, "2026-12-31"}, {second, "2026-12-15"}, {"DW/2026/0003", "2026-12-14"}});
  Json r = call({{"action", "exportDiary"}});
  ASSERT_EQ(r["data"]["downloadName"], "court-diary.ics");
  std::string ics = fileOf(r);
  // DTEND is the day after the event, so 31 December ends on 20270101, across the year.
  size_t today = ics.find("DTSTART;VALUE=DATE:20261215"),
         newYear = ics.find("DTEND;VALUE=DATE:20270101");
  EXPECT_NE(today, std::string::npos);
  EXPECT_NE(newYear, std::string::npos);
  EXPECT_THAT(ics, HasSubstr("DTEND;VALUE=DATE:20261216"));
  EXPECT_THAT(ics, Not(HasSubstr("20261214")));
  // The order is the practice's, not the dates'.
  EXPECT_LT(newYear, today);
  // Each search starts one character past the last hit; a third finding nothing means no more than
  // two events.
  EXPECT_EQ(ics.find("BEGIN:VEVENT", ics.find("BEGIN:VEVENT", ics.find("BEGIN:VEVENT") + 1) + 1),
            std::string::npos);
}

TEST_F(CalendarExport, OnlyPastDatesGiveTheNoticeAndNoFile) {
  signIn();
  dates({{"DW/2026/0001", "2026-12-14"}, {"DW/2026/0002", "2026-11-20"}});
  // The whole diary and a single case must both give the notice.
  for (Json request : {Json{{"action", "exportDiary"}},
                       Json{{"action", "exportDiary"}, {"id", idOfRef("DW/2026/0001")}}}) {
    Json r = call(request);
    EXPECT_EQ(r["toast"], "There are no upcoming court dates to add.");
    EXPECT_FALSE(r.contains("data") && r["data"].contains("download"));
  }
}

TEST_F(CalendarExport, OneCaseIsNamedForItsSuitNumber) {
  signIn();
  // The second case is upcoming too, so its absence below shows that the id narrows the export.
  dates({{"DW/2026/0001", "2027-01-04"}, {"DW/2026/0002", "2027-01-08"}});
  std::string id = idOfRef("DW/2026/0001");
  Json r = call({{"action", "exportDiary"}, {"id", id}});
  EXPECT_EQ(r["data"]["downloadName"], "court-date-LD-2741-GCM-2026.ics");
  std::string ics = fileOf(r);
  EXPECT_THAT(ics, HasSubstr("UID:" + id + "-20270104@dockwell"));
  EXPECT_THAT(ics, Not(HasSubstr("20270108")));
}

TEST_F(CalendarExport, TheButtonsShowWhereThereIsSomethingToExport) {
  signIn();
  // Only this case has a date, which leaves DW/2026/0002 to show the button missing.
  dates({{"DW/2026/0001", "2026-12-20"}});
  Json list = call({{"action", "open"}, {"id", idOfRef("DW/2026/0001")}});
  EXPECT_THAT(list["set"]["list-body"].get<std::string>(),
              HasSubstr(">Add all to calendar</button>"));
  EXPECT_THAT(list["set"]["main"].get<std::string>(), HasSubstr(">Add to calendar</button>"));
  Json other = call({{"action", "open"}, {"id", idOfRef("DW/2026/0002")}});
  EXPECT_THAT(other["set"]["main"].get<std::string>(), Not(HasSubstr("Add to calendar")));
}

}  // namespace
}  // namespace dw
