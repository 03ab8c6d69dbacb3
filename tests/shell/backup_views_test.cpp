/*
 * Pins the words the user reads about backups in the reminder band, the data panel and the two
 * restore dialogs. Moments are milliseconds counted back from a fixed local noon, and a missing
 * one means that no backup was made. The tables run such moments through daysSince(), backupBand()
 * and dataPanel(), the last two being checked by sentences found in their HTML.
 */
#include "shell/backup_views.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int64_t kDay = 86400000;

TEST(DaysSince, CountsWholeDaysRoundedDown) {
  const int64_t now = localNoon("2026-12-15");
  // A moment of 0 gives no count, just like a missing one. A day counts once all its 86,400,000 ms
  // have passed: one millisecond short is 0 days, and 7 days and 5 ms is 7.
  const struct {
    std::optional<int64_t> moment;
    std::optional<int64_t> days;
  } cases[] = {
      {std::nullopt, std::nullopt}, {0, std::nullopt}, {now, 0},
      {now - kDay + 1, 0},          {now - kDay, 1},   {now - 7 * kDay - 5, 7},
      {now - 400 * kDay, 400},
  };
  for (const auto& c : cases) EXPECT_EQ(daysSince(c.moment, now), c.days);
}

TEST(BackupBand, ShowsWhenNeverBackedUpOrAWeekAgo) {
  const int64_t now = localNoon("2026-12-15");
  // The band appears from 7 whole days on. At 6 days and 1 ms the count is 6, so it stays hidden.
  const struct {
    std::optional<int64_t> lastBackup;
    const char* says;  // nullptr: hidden
  } cases[] = {
      {std::nullopt,
       "You have not backed up your cases yet. A backup protects them if this device is lost or "
       "its browser data is cleared."},
      {0, "You have not backed up your cases yet."},
      {now, nullptr},
      {now - 6 * kDay - 1, nullptr},
      {now - 7 * kDay, "Your last backup was 7 days ago."},
      {now - 31 * kDay, "Your last backup was 31 days ago."},
  };
  for (const auto& c : cases) {
    PracticeData data;
    data.lastBackup = c.lastBackup;
    std::string band = backupBand(data, now).str();
    if (!c.says) {
      EXPECT_EQ(band, "");
      continue;
    }
    EXPECT_THAT(band, HasSubstr(c.says));
    EXPECT_THAT(band, HasSubstr("data-act=\"dataPanel\">Back up now</button>"));
  }
}

TEST(DataPanel, SaysWhatABackupHoldsAndWhenTheLastWasMade) {
  const int64_t now = localNoon("2026-12-15");
  PracticeData data;
  Case one;
  one.docs.emplace_back().kind = "pdf";
  data.cases.push_back(one);
  const struct {
    std::optional<int64_t> lastBackup;
    const char* when;
  } cases[] = {
      {std::nullopt, "never"},
      {now - 5, "today"},
      {now - kDay, "1 day ago"},
      {now - 9 * kDay, "9 days ago"},
  };
  for (const auto& c : cases) {
    data.lastBackup = c.lastBackup;
    EXPECT_THAT(dataPanel(data, now).str(),
                HasSubstr(std::string("1 case and 1 document. Last backup: ") + c.when + "."));
  }
  // The same case again takes both counts from 1 to 2, which brings in the plural words.
  data.cases.push_back(one);
  EXPECT_THAT(dataPanel(data, now).str(), HasSubstr("2 cases and 2 documents."));
}

TEST(RestoreDialogs, ShowTheFileAndTheBackupInLocalTime) {
  // A file name can hold markup, so it must come out escaped.
  EXPECT_THAT(restoreDialog("<b>old</b>.dwbackup").str(),
              HasSubstr("&lt;b&gt;old&lt;/b&gt;.dwbackup"));
  // Noon less 2 hours plus 15 minutes gives the 10:15 expected below.
  std::string replace = replaceDialog(localNoon("2026-03-02") - 2 * 3600000 + 15 * 60000, 1, 3,
                                      "replaced-2026-12-15-120000")
                            .str();
  EXPECT_THAT(replace, HasSubstr("The backup from 2 Mar 2026, 10:15 has 1 case. They will "
                                 "replace the 3 cases on this computer."));
  EXPECT_THAT(replace, HasSubstr("replaced-2026-12-15-120000"));
  EXPECT_THAT(replaceDialog(std::nullopt, 2, 1, "k").str(),
              HasSubstr("<p>This backup, whose date cannot be read, has 2 cases. They will "
                        "replace the 1 case"));
  EXPECT_THAT(replace, Not(HasSubstr("data-act=\"closeDialog\"")));
}

}  // namespace
}  // namespace dw
