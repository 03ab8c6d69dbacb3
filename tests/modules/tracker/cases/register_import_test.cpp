/*
 * Reads a case register from an uploaded file and imports its rows into the practice data. Reading
 * turns spreadsheet text into case details in the stored form; importing then skips rows without a
 * name or already listed, numbers the rest, runs the conflict check on them and reports what was
 * added and skipped. Most tests build the rows by hand, so the import rules are checked without
 * the reader. Each importing test pins the clock first.
 */
#include "modules/tracker/cases/register_import.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "test_clock.h"
#include "tracker/case_lifecycle.h"

namespace dw {
namespace {

// An argument left out, or passed as {}, stays an empty optional, which stands for a cell the
// register did not have.
CaseDetails row(std::optional<std::string> name, std::optional<std::string> suit = {},
                std::optional<std::string> ref = {}, std::optional<std::string> court = {}) {
  CaseDetails d;
  d.name = std::move(name);
  d.suit = std::move(suit);
  d.ref = std::move(ref);
  d.court = std::move(court);
  return d;
}

TEST(RegisterImport, SkipsRowsWithoutANameAndSuitNumbersAlreadyListed) {
  // The pinned date supplies the 2026 expected in the new references, so the test does not depend
  // on the day it runs.
  PinnedClock clock{localNoon("2026-12-15")};
  PracticeData data;
  // The next reference takes seq plus one, so the first row without its own becomes 0008.
  data.seq = 7;
  data.cases.emplace_back().suit = "ld/12/gcm/2026";  // typed: compared as exact text
  data.cases.emplace_back().suit = "LD/5/GCM/2026";
  // Four are added: A v. B, E v. F and both Same v. Name rows, which have neither suit number nor
  // court. Three are skipped: the nameless row, C v. D, whose number is already in the data, and G
  // v. H, whose number came in two rows earlier in this same import.
  ImportOutcome out = importCases(
      data, {row("A v. B", "LD/12/GCM/2026"), row(std::nullopt, "LD/13/GCM/2026"),
             row("C v. D", "LD/5/GCM/2026"), row("E v. F", "LD/20/GCM/2026", "DW/2020/0001"),
             row("G v. H", "LD/20/GCM/2026"), row("Same v. Name"), row("Same v. Name")});
  EXPECT_EQ(out.added, 4);
  EXPECT_EQ(out.skipped, 3);
  EXPECT_EQ(out.message(), "Imported 4 cases, skipped 3 (no name or suit no. already listed)");
  ASSERT_EQ(data.cases.size(), 6u);
  EXPECT_EQ(data.cases[2].ref, "DW/2026/0008");
  EXPECT_EQ(data.cases[2].side, "plaintiff");
  EXPECT_EQ(data.cases[3].ref, "DW/2020/0001");  // a row's own reference is kept
  // Follows 0008 directly, because the row that brought its own reference used up no number.
  EXPECT_EQ(data.cases[4].ref, "DW/2026/0009");
  EXPECT_EQ(data.cases[5].ref, "DW/2026/0010");
  EXPECT_TRUE(data.cases[5].bundle);
  // One case takes the singular, and with nothing skipped the second half of the message is left
  // out.
  EXPECT_EQ((ImportOutcome{.added = 1}.message()), "Imported 1 case");
}

// Importing a register again adds nothing twice, the rows without a suit
// number included: those match a case on name and court.
TEST(RegisterImport, RowsWithoutASuitNumberMatchOnNameAndCourt) {
  PinnedClock clock{localNoon("2026-12-15")};
  PracticeData data;
  std::vector<CaseDetails> rows = {row("Ade v. Obi", {}, {}, "Ikeja Division"),
                                   row("Ade v. Obi", {}, {}, "Epe Division"),
                                   row("Eze v. Okafor", "LD/3/2026")};
  // The two Ade v. Obi rows differ only in court, and that is enough to make them separate cases.
  EXPECT_EQ(importCases(data, rows).added, 3);
  data.cases[0].name = "ADE  v.  OBI";  // retyped since: still the same case
  ImportOutcome again = importCases(data, rows);
  EXPECT_EQ(again.added, 0);
  // The wording is longer than in the test above because rows were skipped here on name and court
  // too.
  EXPECT_EQ(again.message(),
            "Imported 0 cases, skipped 3 (no name, or already listed by suit no. or by name and "
            "court)");
  // A court not yet listed for this name makes a new case, the fourth.
  EXPECT_EQ(importCases(data, {row("Ade v. Obi", {}, {}, "Badagry Division")}).added, 1);
  EXPECT_EQ(data.cases.size(), 4u);
}

TEST(RegisterImport, NewCasesAreConflictChecked) {
  PinnedClock clock{localNoon("2026-12-15")};
  PracticeData data;
  // Filled in before the import and not used after it, since adding cases may move the vector's
  // elements and leave this reference dangling.
  Case& client = data.cases.emplace_back();
  client.id = "existing";
  client.ref = "DW/2026/0001";
  // The initial "V." must not be taken for the "v." between the parties. The finding below has to
  // name Victor V. Okafor whole.
  client.name = "Victor V. Okafor v. Coastline Ltd";
  client.side = "plaintiff";
  ImportOutcome out = importCases(
      data, {row("Greenfield Properties Ltd v. Victor V. Okafor", "LD/9/2026", "DW/2026/0002"),
             row("Ada Obi v. Eko Bank", "LD/10/2026", "DW/2026/0003")});
  // A conflict is reported but does not keep the case out: both rows are added.
  ASSERT_EQ(out.added, 2);
  ASSERT_EQ(out.conflicts.size(), 1u);
  EXPECT_EQ(out.conflicts[0].ref, "DW/2026/0002");
  ASSERT_EQ(out.conflicts[0].findings.size(), 1u);
  EXPECT_EQ(out.conflicts[0].findings[0],
            "Victor V. Okafor matches your client in Victor V. Okafor v. Coastline Ltd "
            "(DW/2026/0001). Acting against an existing client is a conflict of interest.");
  // Each new case's checklist says the check was run, as for a case made
  // in the form.
  EXPECT_EQ(data.cases[1].checks.find(conflictCheckItem("plaintiff"))->note, conflictCheckNote(1));
  // The note is written even when the check found nothing, with a count of zero.
  EXPECT_EQ(data.cases[2].checks.find(conflictCheckItem("plaintiff"))->note, conflictCheckNote(0));
}

TEST(RegisterImport, OnlyTheFirstSheetIsARegister) {
  // 02/03/2027 could be read either way round; the expected 2027-03-02 fixes it as day first. The
  // suit number and side also change letter case, and "Ikeja" gains "Division".
  std::string csv =
      "Case name,Suit No.,Next court date,Division,Acting for\r\n"
      "Ojo v. Eko Bank,ld/77/gcm/2026,02/03/2027,Ikeja,Defendant\r\n";
  auto rows = readRegisterFile({UploadedFile{"register.csv", csv}});
  ASSERT_TRUE(rows) << rows.message();
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(*(*rows)[0].suit, "LD/77/GCM/2026");
  EXPECT_EQ(*(*rows)[0].court, "Ikeja Division");
  EXPECT_EQ(*(*rows)[0].side, "defendant");
  EXPECT_EQ(*(*rows)[0].next, "2027-03-02");
  // None of these cells is a known heading, so reading fails with a message that tells the user
  // which headings are needed.
  auto none = readRegisterFile({UploadedFile{"notes.csv", "just,some\r\nwords,here\r\n"}});
  EXPECT_EQ(none.message(),
            "No case rows found. The first sheet needs column headings such as Case name and "
            "Suit no.");
}

}  // namespace
}  // namespace dw
