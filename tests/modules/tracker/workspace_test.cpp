/*
 * Renders the case workspace, its header countdown and its register column, and matches fragments
 * of the resulting HTML. The fixture pins the clock, seeds the sample data and keeps a reference
 * to the first case, which tests alter before rendering again. A TrackerView passed to the render
 * helper selects the stage shown and the note being edited. The register tests build blank cases
 * instead, so that their counts follow from the checklist alone.
 */
#include "modules/tracker/workspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "modules/tracker/register_view.h"
#include "sample/sample_practice.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::Not;

using ::testing::HasSubstr;

class Workspace : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the clock is pinned before seed() runs and
  // the case reference below binds to data that already exists. Keep this order.
  PinnedClock clock{localNoon("2026-12-15")};
  PracticeData data = seed();
  Case& first = data.cases[0];
  // Each call renders afresh, so a test can change the case between two calls and compare the
  // results. Without a second argument the default view is used.
  std::string html(const Case& c, TrackerView s = {}) { return renderWorkspace({}, &c, s).str(); }
};

TEST_F(Workspace, PrintCaseBundleAsksForDocumentsFirstWhenThereAreNone) {
  EXPECT_THAT(html(first), HasSubstr("data-act=\"printCaseBundle\">Print case bundle</button>"));
  // With no documents the button keeps its label but carries another action, so both the action
  // and the text are matched.
  first.docs.clear();
  EXPECT_THAT(html(first), HasSubstr("data-act=\"uploadFirst\">Print case bundle</button>"));
}

TEST_F(Workspace, HeadCountdown) {
  struct Row {
    int days;
    const char* text;
    bool alarm;
  };
  // The rows pin the edge of the alarm: 3 days or fewer raises it, including today and past dates,
  // and 4 does not. They also cover the singular, which applies to both 1 and -1.
  for (auto row :
       {Row{3, "(3 days)", true}, Row{4, "(4 days)", false}, Row{-1, "(1 day ago)", true},
        Row{0, "(today)", true}, Row{1, "(1 day)", true}, Row{-12, "(12 days ago)", true}}) {
    HeadCountdown cd = headCountdown(dPlus(row.days));
    EXPECT_EQ(cd.text, row.text);
    EXPECT_EQ(cd.alarm, row.alarm) << row.days;
  }
}

TEST_F(Workspace, HeadFacts) {
  // Three blank fields have three different fallbacks: "Not set" for the date, a pending text for
  // the suit number and a dash for the judge.
  first.next = "";
  first.suit = "";
  first.judge = "";
  std::string h = html(first);
  EXPECT_THAT(h, HasSubstr("<dt>Next date</dt><dd>Not set</dd>"));
  EXPECT_THAT(h, HasSubstr("Suit no. pending"));
  EXPECT_THAT(h, HasSubstr("<dt>Judge</dt><dd>\xE2\x80\x94</dd>"));
  EXPECT_THAT(h, HasSubstr("Acting for Claimant"));
  EXPECT_THAT(h, HasSubstr("Sample case"));
  EXPECT_THAT(h, HasSubstr("aria-label=\"Preparedness 68 percent, On track\""));
  EXPECT_THAT(html(data.cases[1]), HasSubstr("Acting for Defendant"));
}

TEST_F(Workspace, ChecklistShowsTheSelectedStageWithMarksAndNotes) {
  TrackerView s;
  s.currentStage = 2;  // "After the defence is filed"
  std::string h = html(first, s);
  // These two counts cover the whole case, while "2 of 5 complete" further down covers the
  // selected stage only.
  EXPECT_THAT(h, HasSubstr("<b>19 of 30</b> checklist items complete"));
  EXPECT_THAT(h, HasSubstr("<span>4 critical outstanding</span>"));
  EXPECT_THAT(
      h,
      HasSubstr("<h2>After the defence is filed</h2><span class=\"label\">2 of 5 complete</span>"));
  // A done item ends in the checked attribute. For def-3 the tag closes straight after the id,
  // which proves that its box is not ticked.
  EXPECT_THAT(h, HasSubstr("id=\"chk-def-0\" data-act=\"tick\" data-id=\"def-0\" checked"));
  EXPECT_THAT(h, HasSubstr("id=\"chk-def-3\" data-act=\"tick\" data-id=\"def-3\">"));
  EXPECT_THAT(
      h, HasSubstr("<p class=\"note\">Notice for discovery drafted, awaiting partner review</p>"));
  EXPECT_THAT(h, HasSubstr(">Edit note</button>"));
  // The percentage is not the plain share of items: 2 of 5 would be 40% but 60% is expected, and 3
  // of 6 would be 50% but 57% is expected.
  EXPECT_THAT(h, HasSubstr("2/5 done \xC2\xB7 60%"));
  EXPECT_THAT(h, HasSubstr("3/6 done \xC2\xB7 57%"));
}

TEST_F(Workspace, BandTextTakesTheReadableVariantOfItsColour) {
  // Emptying the marks drops the case to the lowest band; marking each item of its side's stages
  // then lifts it to the highest. The text colour must use the -text variable in both.
  first.checks = {};
  std::string h = html(first);
  EXPECT_THAT(h, HasSubstr("style=\"color:var(--bad-text)\">At risk</div>"));
  for (auto& s : stagesFor(first.side))
    for (auto& i : s.items) first.checks.mark(i.id).done = true;
  EXPECT_THAT(html(first), HasSubstr("style=\"color:var(--ok-text)\">Trial ready</div>"));
}

// Colour alone cannot tell critical from important for everyone: each
// priority has its own shape and its name for screen readers.
TEST_F(Workspace, PriorityShowsInShapeAndNameAsWellAsColour) {
  TrackerView s;
  s.currentStage = 2;
  std::string h = html(first, s);
  for (auto [prio, colour, name] :
       {std::tuple{3, "bad", "Critical"}, std::tuple{2, "warn", "Important"},
        std::tuple{1, "muted", "If applicable"}}) {
    // The expected span is assembled from the row, so priority 3 must give class prio-3, colour
    // variable --bad and the name Critical in both aria-label and title.
    std::string dot = "<span class=\"dot prio-" + std::to_string(prio) + "\" style=\"color:var(--" +
                      colour + ")\" role=\"img\" aria-label=\"" + name + "\" title=\"" + name +
                      "\"></span>";
    EXPECT_THAT(h, HasSubstr(dot)) << name;
  }
  // Here the word follows the dot in the same cell, so the dot is hidden from screen readers to
  // keep the name from being read twice.
  EXPECT_THAT(h, HasSubstr("aria-hidden=\"true\"></span>Critical</td>"));
}

TEST_F(Workspace, ProgressBarIsNamed) {
  EXPECT_THAT(html(first), HasSubstr("role=\"progressbar\" aria-label=\"Readiness\" "
                                     "aria-valuemin=\"0\" aria-valuemax=\"100\" "
                                     "aria-valuenow=\"68\""));
}

TEST_F(Workspace, NoteButtonsAreNamedSoTheFocusCanReturnToThem) {
  // The button's id is "note-btn-" plus the item id, which gives each item's button a stable name
  // across renders.
  EXPECT_THAT(html(first), HasSubstr("id=\"note-btn-pre-0\" data-act=\"openNote\" "
                                     "data-id=\"pre-0\">Add note</button>"));
}

TEST_F(Workspace, NoteEditorHoldsTheSavedNoteEscaped) {
  // Unescaped, this note would close the textarea early and turn its remainder into live markup.
  // In the expected text only the last closing tag is the real one.
  first.checks.mark("def-3").note = "</textarea><script>alert(1)</script>";
  TrackerView s;
  s.currentStage = 2;
  s.openNote = "def-3";
  std::string h = html(first, s);
  EXPECT_THAT(h, HasSubstr("&lt;/textarea&gt;&lt;script&gt;alert(1)&lt;/script&gt;</textarea>"));
  EXPECT_THAT(h, Not(HasSubstr("<script>")));
  EXPECT_THAT(h, HasSubstr("placeholder=\"E.g. filed 14 Oct, CTC requested from registry\""));
}

TEST_F(Workspace, NoCaseShowsTheEmptyMessage) {
  // A null case is a valid argument and stands for no selection.
  EXPECT_THAT(renderWorkspace({}, nullptr, {}).str(),
              HasSubstr("Choose a case from the list, or add a new one."));
}

TEST_F(Workspace, RegisterGroupsOpenItemsByStageAndPriority) {
  Case c;
  c.side = "plaintiff";
  // A blank case leaves the whole plaintiff checklist open, so the pills add up to its full
  // length: 17 + 9 + 4 = 30, the same total as in the checklist test.
  std::string h = registerColumn(c, score(c)).str();
  EXPECT_THAT(h, HasSubstr("<span class=\"pill bad\">17 critical</span>"));
  EXPECT_THAT(h, HasSubstr("<span class=\"pill warn\">9 important</span>"));
  EXPECT_THAT(h, HasSubstr("4 if applicable</span>"));
  // Within "Commencement of action", com-4 (if applicable) comes after com-5 (critical).
  EXPECT_LT(h.find("data-id=\"com-5\""), h.find("data-id=\"com-4\""));
  EXPECT_LT(h.find("data-id=\"com-3\""), h.find("data-id=\"com-4\""));
  // The stage number counts from 0, so items of the first stage carry 0 and both-5, in the fifth,
  // carries 4.
  EXPECT_THAT(h, HasSubstr("data-id=\"pre-0\" data-stage=\"0\""));
  EXPECT_THAT(h, HasSubstr("data-id=\"both-5\" data-stage=\"4\""));
}

TEST_F(Workspace, RegisterWithEverythingDone) {
  Case c;
  c.side = "defendant";
  // Ids are taken from the defendant's own stages, because the sides have separate checklists and
  // the score is taken from the case's side.
  for (auto& s : stagesFor("defendant"))
    for (auto& i : s.items) c.checks.mark(i.id).done = true;
  std::string h = registerColumn(c, score(c)).str();
  // At zero the pills turn neutral instead of keeping their priority colour, and the table is left
  // out. The list of documents not yet filed still appears, since this case has none.
  EXPECT_THAT(h, HasSubstr("<span class=\"pill neutral\">0 critical</span>"));
  EXPECT_THAT(h, HasSubstr("<span class=\"pill neutral\">0 important</span>"));
  EXPECT_THAT(h, HasSubstr("<span class=\"pill neutral\">0 if applicable</span>"));
  EXPECT_THAT(h, HasSubstr("Nothing outstanding. Every checklist item for this case is complete."));
  EXPECT_THAT(h, Not(HasSubstr("reg-table")));
  EXPECT_THAT(h, HasSubstr("Bundle documents not yet filed"));
}

TEST_F(Workspace, CoreDocumentsCountOnlyExactTypes) {
  Case c;
  c.side = "plaintiff";
  // The number of core documents depends on the side: five for a plaintiff and four for a
  // defendant, all missing while the case has no documents.
  EXPECT_EQ(missingCoreDocuments(c).size(), 5u);
  c.side = "defendant";
  EXPECT_EQ(missingCoreDocuments(c).size(), 4u);
  c.side = "plaintiff";
  CaseDocument originating, witness;
  originating.type = "Originating process";
  witness.type = "Witness statement on oath";
  witness.include = false;  // left out of the bundle, still filed
  c.docs = {originating, witness};
  // Only the witness statement counts, leaving 5 - 1 = 4. "Originating process" does not stand in
  // for "Writ of summons", because types are compared exactly.
  EXPECT_EQ(missingCoreDocuments(c),
            (std::vector<std::string>{"Writ of summons", "Statement of claim", "List of documents",
                                      "Proof of service"}));
  EXPECT_EQ(missingCoreDocuments(first), std::vector<std::string>{"Proof of service"});
}

}  // namespace
}  // namespace dw
