/*
 * Checks the cover page's HTML and the helpers that word it: splitting the case name into two
 * sides, the court line and the long date. The tests look for pieces of the finished HTML, many of
 * them with the angle brackets around them, so that the text must fill its element and carry
 * nothing else.
 */
#include "bundle/cover.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A separator is v or vs in either case, with or without a full stop, and needs white space on
// both sides: v.Bank and a final v do not split, and the letters inside Vanguard or Avis do not
// count. The second side ends at the next separator, so A v. B v. C loses C.
TEST(Cover, PartiesSplitAtTheFirstSeparator) {
  struct Row {
    const char* name;
    Parties expected;
  } rows[] = {
      {"Greenfield Properties Ltd v. Coastline Builders Ltd",
       {"Greenfield Properties Ltd", "Coastline Builders Ltd"}},
      {"Doe V Bank", {"Doe", "Bank"}},
      {"Doe vs. Bank", {"Doe", "Bank"}},
      {"Doe VS Bank", {"Doe", "Bank"}},
      {"Doe  \t v.\u00a0 Bank", {"Doe", "Bank"}},
      {"A v. B v. C", {"A", "B"}},
      {"Vanguard Ltd v. Avis vs Ltd", {"Vanguard Ltd", "Avis"}},
      {"In re Estate of Ade", {"In re Estate of Ade", ""}},
      {"Doe v.Bank", {"Doe v.Bank", ""}},
      {"Doe v", {"Doe v", ""}},
      {"Doe v. ", {"Doe", ""}},
  };
  for (auto& row : rows) EXPECT_EQ(splitParties(row.name), row.expected) << row.name;
}

// Only a closing Division gains JUDICIAL, and not twice; where more text follows it, the line is
// just put in capitals.
TEST(Cover, CourtLine) {
  EXPECT_EQ(coverCourt("Ikeja Division"), "IKEJA JUDICIAL DIVISION");
  EXPECT_EQ(coverCourt("Commercial Division, Lagos Island"), "COMMERCIAL DIVISION, LAGOS ISLAND");
  EXPECT_EQ(coverCourt("Ikeja Judicial Division"), "IKEJA JUDICIAL DIVISION");
  EXPECT_EQ(coverCourt("Èpé division"), "ÈPÉ JUDICIAL DIVISION");
  EXPECT_EQ(coverCourt(""), "");
}

TEST(Cover, LongDate) {
  EXPECT_EQ(longDate({2024, 6, 6}), "6 June 2024");
  EXPECT_EQ(longDate({2026, 12, 31}), "31 December 2026");
}

Case greenfieldCase() {
  Case c;
  c.name = "Greenfield Properties Ltd v. Coastline Builders Ltd";
  c.suit = "LD/2741/GCM/2026";
  c.court = "Ikeja Division";
  c.judge = "Hon. Justice A. O. Adebayo-Williams";
  // The cover words this side as Claimant, so the stored value and the printed one differ.
  c.side = "plaintiff";
  return c;
}

TEST(Cover, HoldsTheCourtTheSuitThePartiesAndTheTitle) {
  BundleSettings s;
  s.preparedBy = "T. A. Bankole, Esq.";
  std::string html = coverHtml(greenfieldCase(), s, 6, {2024, 6, 6}).str();
  for (const char* line :
       {">IN THE HIGH COURT OF LAGOS STATE<", ">IKEJA JUDICIAL DIVISION<",
        ">BEFORE HON. JUSTICE A. O. ADEBAYO-WILLIAMS<", ">SUIT NO: LD/2741/GCM/2026<",
        "<span>GREENFIELD PROPERTIES LTD</span><span>CLAIMANT</span>",
        "<span>COASTLINE BUILDERS LTD</span><span>DEFENDANT</span>", ">TRIAL BUNDLE<",
        ">Filed on behalf of the Claimant<",
        "Prepared by: T. A. Bankole, Esq.<br>Compiled 6 June 2024 \xC2\xB7 6 numbered pages"})
    EXPECT_THAT(html, HasSubstr(line));
}

TEST(Cover, WhatIsMissingShowsAsTheRulesSay) {
  Case c;
  c.name = "Doe v. First Meridian Bank Plc";
  c.side = "defendant";
  BundleSettings s;
  s.title = "";
  std::string html = coverHtml(c, s, 1, {2026, 3, 2}).str();
  EXPECT_THAT(html, HasSubstr("<p class=\"cv-line\"></p>"));  // no court: an empty line
  EXPECT_THAT(html, Not(HasSubstr("BEFORE")));
  EXPECT_THAT(html, HasSubstr(">SUIT NO: ________<"));
  EXPECT_THAT(html, HasSubstr(">TRIAL BUNDLE<"));
  EXPECT_THAT(html, HasSubstr(">Filed on behalf of the Defendant<"));
  // With nobody named as preparer the line opens directly with Compiled, and a single page takes
  // the singular.
  EXPECT_THAT(html, HasSubstr(">Compiled 2 March 2026 \xC2\xB7 1 numbered page<"));
  EXPECT_THAT(html, Not(HasSubstr("Prepared by")));
}

TEST(Cover, HostileTextIsEscaped) {
  Case c = greenfieldCase();
  c.name = "<img src=x onerror=alert(1)> v. O'Hara & Sons";
  BundleSettings s;
  s.title = "\"Bundle\" <b>";
  s.preparedBy = "<script>";
  std::string html = coverHtml(c, s, 3, {2026, 3, 2}).str();
  // Capitals are made before escaping; the other way round, the names of the entities would be put
  // in capitals too.
  EXPECT_THAT(html, HasSubstr("&lt;IMG SRC=X ONERROR=ALERT(1)&gt;"));
  EXPECT_THAT(html, HasSubstr("O&#39;HARA &amp; SONS"));
  EXPECT_THAT(html, HasSubstr("&quot;BUNDLE&quot; &lt;B&gt;"));
  EXPECT_THAT(html, HasSubstr("Prepared by: &lt;script&gt;"));
  EXPECT_THAT(html, Not(HasSubstr("<img")));
}

}  // namespace
}  // namespace dw
