/*
 * Checks how a case name and the side acted for become party names and roles, and how a court's
 * name becomes a place. Most checks build a Case and FirmSettings by hand, pass them to tctx with
 * a fixed date and compare fields of the returned TemplateContext; courtPlace is called directly
 * with plain strings. The tests share no state, so rows can be added or reordered freely.
 */
#include "drafting/template_context.h"

#include <gtest/gtest.h>

#include "drafting/draft_fixtures.h"

namespace dw {
namespace {

struct PartiesRow {
  const char* name;
  const char* side;
  const char* cl;
  const char* df;
  const char* us;
  const char* ours;
  const char* theirs;
};

TEST(TemplateContext, PartiesFromTheCaseNameAndSide) {
  // Only the first separator splits the name: "A VS B v C" gives "A" and "B", and "v C" is
  // dropped. The separator must be a word of its own, so "Vava Ltd v Vivo" is not cut inside a
  // name.
  for (auto row : {
           PartiesRow{"Ade Bola v. Eko Ltd", "plaintiff", "Ade Bola", "Eko Ltd", "Claimant",
                      "Ade Bola", "Eko Ltd"},
           PartiesRow{"Ade Bola v. Eko Ltd", "defendant", "Ade Bola", "Eko Ltd", "Defendant",
                      "Eko Ltd", "Ade Bola"},
           PartiesRow{"A vs. B", "defendant", "A", "B", "Defendant", "B", "A"},
           PartiesRow{"A V B", "plaintiff", "A", "B", "Claimant", "A", "B"},
           PartiesRow{"A VS B v C", "plaintiff", "A", "B", "Claimant", "A", "B"},
           PartiesRow{"Re Estate of Okafor", "plaintiff", "Re Estate of Okafor", "", "Claimant",
                      "Re Estate of Okafor", ""},
           PartiesRow{"Vava Ltd v Vivo", "plaintiff", "Vava Ltd", "Vivo", "Claimant", "Vava Ltd",
                      "Vivo"},
           PartiesRow{"", "defendant", "", "", "Defendant", "", ""},
       }) {
    Case c;
    c.name = row.name;
    c.side = row.side;
    FirmSettings s;
    TemplateContext t = tctx(c, s, {2026, 3, 2});
    EXPECT_EQ(t.cl, row.cl) << row.name;
    EXPECT_EQ(t.df, row.df) << row.name;
    EXPECT_EQ(t.us, row.us) << row.name;
    EXPECT_EQ(t.them, std::string(row.us) == "Claimant" ? "Defendant" : "Claimant");
    EXPECT_EQ(t.ours, row.ours) << row.name;
    EXPECT_EQ(t.theirs, row.theirs) << row.name;
  }
}

TEST(TemplateContext, ClientAndCounselFallBack) {
  Case c;
  c.name = "Ade v Eko";
  c.side = "defendant";
  FirmSettings s;
  TemplateContext bare = tctx(c, s, {2026, 3, 2});
  EXPECT_EQ(bare.client, "Eko");
  EXPECT_EQ(bare.counsel, "");

  // A client set on the case wins over the party name taken from its side, and the first earner in
  // the list becomes counsel.
  c.client = "Eko Holdings plc";
  s.earners = {earner("Funmi Adeyemi"), earner("Tunde Bello")};
  TemplateContext full = tctx(c, s, {2026, 3, 2});
  EXPECT_EQ(full.client, "Eko Holdings plc");
  EXPECT_EQ(full.counsel, "Funmi Adeyemi");
}

TEST(TemplateContext, PlaceIsTheSeatOfTheCourt) {
  struct Row {
    const char* court;
    const char* place;
  };
  for (auto row :
       {Row{"Ikeja Division", "Ikeja"}, Row{"Commercial Division, Lagos Island", "Lagos Island"},
        Row{"High Court, Badagry  division ", "Badagry"}, Row{"Epe DIVISION", "Epe"},
        Row{"Lagos", "Lagos"}, Row{"", ""}, Row{"Division", ""}}) {
    EXPECT_EQ(courtPlace(row.court), row.place) << row.court;
  }
}

}  // namespace
}  // namespace dw
