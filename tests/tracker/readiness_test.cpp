/*
 * Checks the trial checklist and the readiness score worked out from it. stagesFor gives the
 * stages of a side, whose items carry a priority that serves as their weight. score sets the
 * weight of the ticked items against the weight of the whole checklist, for each stage and
 * overall, and band turns the percentage into a label and a colour. caseWith builds a case from a
 * list of ticked ids, which range and all put together.
 */
#include "tracker/readiness.h"

#include <gtest/gtest.h>

#include "tracker/checklist.h"

namespace dw {
namespace {

Case caseWith(const std::string& side, const std::vector<std::string>& done) {
  Case c;
  c.side = side;
  for (auto& id : done) c.checks.mark(id).done = true;
  return c;
}

// Every item id of a stage of the checklist.
std::vector<std::string> range(const std::string& stage) {
  // The shared stage is listed under both sides. The check for an empty list takes it from the
  // first side only, so its ids are not added twice.
  std::vector<std::string> ids;
  for (auto* side : {"plaintiff", "defendant"})
    for (auto& s : stagesFor(side))
      if (s.id == stage && ids.empty())
        for (auto& item : s.items) ids.push_back(item.id);
  return ids;
}

std::vector<std::string> all(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> ids;
  for (auto& p : parts) ids.insert(ids.end(), p.begin(), p.end());
  return ids;
}

TEST(Checklist, SidesHaveTheirStagesThenTheSharedOne) {
  struct Row {
    const char* side;
    std::vector<std::string> ids;
    int items;
    int weight;
  };
  for (auto row : {Row{"plaintiff", {"pre", "com", "def", "trial", "both"}, 30, 73},
                   Row{"defendant", {"rec", "prelim", "dfnc", "trialD", "both"}, 25, 61}}) {
    const auto& stages = stagesFor(row.side);
    std::vector<std::string> ids;
    int items = 0, weight = 0;
    for (auto& s : stages) {
      ids.push_back(s.id);
      for (size_t i = 0; i < s.items.size(); ++i) {
        // An id is the stage id and the item's position from 0. Ticks are stored by id, so
        // inserting or moving an item would shift existing ticks onto other items.
        EXPECT_EQ(s.items[i].id, s.id + "-" + std::to_string(i));
        weight += s.items[i].prio;
      }
      items += static_cast<int>(s.items.size());
    }
    EXPECT_EQ(ids, row.ids);
    EXPECT_EQ(items, row.items);
    EXPECT_EQ(weight, row.weight);
  }
}

TEST(Checklist, ItemTextFallsBackToTheId) {
  EXPECT_EQ(itemText("plaintiff", "pre-0"), "Confirm instructions, retainer, and conflict check");
  EXPECT_EQ(itemText("defendant", "pre-0"), "pre-0");
  EXPECT_EQ(itemText("defendant", "both-5"), "Reassess settlement prospects at this stage");
  // One past the last item of the stage. The next case shows that the id must match as text: 01 is
  // not read as 1.
  EXPECT_EQ(itemText("plaintiff", "pre-8"), "pre-8");
  EXPECT_EQ(itemText("plaintiff", "pre-01"), "pre-01");
  EXPECT_EQ(PRIO(3).label, "Critical");
  EXPECT_EQ(PRIO(2).colour, "warn");
  EXPECT_EQ(PRIO(1).label, "If applicable");
}

TEST(Readiness, WeightsItemsByPriority) {
  Readiness none = score(caseWith("plaintiff", {}));
  EXPECT_EQ(none.pct, 0);
  EXPECT_EQ(none.total, 30);
  EXPECT_EQ(band(none.pct).t, "At risk");

  EXPECT_EQ(score(caseWith("plaintiff", range("pre"))).pct, 29);  // 21 / 73

  Readiness r = score(caseWith(
      "plaintiff",
      all({range("pre"), range("com"), {"def-0", "def-1", "both-0", "both-1", "both-3"}})));
  EXPECT_EQ(r.pct, 68);  // 50 / 73
  EXPECT_EQ(r.done, 19);
  ASSERT_EQ(r.per.size(), 5u);
  // 60 is a share of weight: 2 of 5 items are ticked, which by count would be 40.
  EXPECT_EQ(r.per[2].pct, 60);
  EXPECT_EQ(r.per[2].done, 2);
  EXPECT_EQ(r.per[2].total, 5);
  EXPECT_EQ(r.per[4].pct, 57);
  EXPECT_EQ(r.per[4].s->title, "Both sides (ongoing)");
}

TEST(Readiness, OnlyDoneMarksOfTheSidesChecklistCount) {
  // Only rec-0 counts: pre-0 and com-1 belong to the plaintiff's list, and the last two name no
  // item. A note alone or a mark set to false adds nothing either.
  Case c = caseWith("defendant", {"pre-0", "com-1", "rec-0", "nonsense", "both-9"});
  c.checks.mark("rec-1").note = "a note without a tick";
  c.checks.mark("rec-2").done = false;
  Readiness r = score(c);
  EXPECT_EQ(r.done, 1);
  EXPECT_EQ(r.pct, 5);  // 3 / 61
}

TEST(Readiness, SharedStageRaisesItsStageAndTheWhole) {
  Case c = caseWith("plaintiff", {});
  Readiness before = score(c);
  c.checks.mark("both-0").done = true;
  Readiness after = score(c);
  EXPECT_GT(after.per[4].pct, before.per[4].pct);
  EXPECT_GT(after.pct, before.pct);
}

TEST(Readiness, EverythingDoneIsTrialReady) {
  std::vector<std::string> ids;
  for (auto& s : stagesFor("defendant"))
    for (auto& i : s.items) ids.push_back(i.id);
  Readiness r = score(caseWith("defendant", ids));
  EXPECT_EQ(r.pct, 100);
  EXPECT_EQ(band(r.pct).t, "Trial ready");
}

TEST(Readiness, BandEdges) {
  struct Row {
    int pct;
    const char* t;
    const char* c;
  };
  // Each band includes its lower edge, 80, 50 or 25, so the rows test both sides of each. The two
  // middle bands differ in label but share a colour.
  for (auto row :
       {Row{100, "Trial ready", "ok"}, Row{80, "Trial ready", "ok"}, Row{79, "On track", "warn"},
        Row{50, "On track", "warn"}, Row{49, "Gaps to close", "warn"},
        Row{25, "Gaps to close", "warn"}, Row{24, "At risk", "bad"}, Row{0, "At risk", "bad"}}) {
    EXPECT_EQ(band(row.pct).t, row.t) << row.pct;
    EXPECT_EQ(band(row.pct).c, row.c) << row.pct;
  }
}

}  // namespace
}  // namespace dw
