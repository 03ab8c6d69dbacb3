/*
 * Checks the pieces of HTML that drafts are put together from: dates, escaped values,
 * placeholders, the caption, the signature and the jurat. The larger builders take a context that
 * tctx makes from a case, the firm's settings and a day, and the tests search their output for
 * fragments. Case and firm text is escaped on its way in. A missing suit number, party or place
 * leaves a visible `fill` span, while a missing judge drops the whole line.
 */
#include "drafting/blocks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drafting/draft_fixtures.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Holds every value the caption draws, so that a test can demand a caption with no placeholder in
// it. Tests change their own copy.
Case plainCase() {
  Case c;
  c.name = "Ade Bola v. Eko Ltd";
  c.side = "plaintiff";
  c.suit = "LD/2741/GCM/2026";
  c.court = "Commercial Division, Lagos Island";
  c.judge = "Hon. Justice A. O. Ogunleye";
  return c;
}

TEST(Blocks, Ordinals) {
  struct Row {
    int day;
    const char* text;
  };
  // 11, 12 and 13 take "th" in spite of their last digit; 21, 22 and 23 follow the last digit
  // again.
  for (auto row : {Row{1, "1st"}, Row{2, "2nd"}, Row{3, "3rd"}, Row{4, "4th"}, Row{11, "11th"},
                   Row{12, "12th"}, Row{13, "13th"}, Row{21, "21st"}, Row{22, "22nd"},
                   Row{23, "23rd"}, Row{30, "30th"}, Row{31, "31st"}})
    EXPECT_EQ(ordinal(row.day), row.text);
}

TEST(Blocks, Dates) {
  EXPECT_EQ(datedLine({2026, 9, 2}).str(), "Dated this 2nd day of September, 2026.");
  EXPECT_EQ(longDate({2026, 1, 15}), "15 January 2026");
  EXPECT_EQ(longDate({2026, 12, 1}), "1 December 2026");
}

TEST(Blocks, ValuesAndPlaceholders) {
  EXPECT_EQ(FILL("suit number").str(), "<span class=\"fill\">[suit number]</span>");
  // Capitals have to come before escaping, or the entity would turn into "&AMP;". Letters with
  // accents and dots are raised as well.
  EXPECT_EQ(UP("Adébáyọ̀ & Co", "name").str(), "ADÉBÁYỌ̀ &amp; CO");
  // The label of a placeholder is escaped like any value, hence the &#39; for its apostrophe.
  EXPECT_EQ(UP("", "CLAIMANT'S NAME").str(), "<span class=\"fill\">[CLAIMANT&#39;S NAME]</span>");
  EXPECT_EQ(V("a<b", "x").str(), "a&lt;b");
  EXPECT_EQ(V("", "x").str(), FILL("x").str());
  EXPECT_EQ(P(3, Html::literal("That I am.")).str(), "<p><b>3.</b> That I am.</p>");
}

TEST(Caption, FullCase) {
  Case c = plainCase();
  FirmSettings s;
  std::string html = capt(tctx(c, s, {2026, 3, 2}), Html::literal("STATEMENT OF CLAIM")).str();
  EXPECT_THAT(html, HasSubstr("<h2 style=\"text-align:center\">IN THE HIGH COURT OF LAGOS "
                              "STATE</h2>"));
  // The court is "Commercial Division, Lagos Island": the place after the comma names both the
  // judicial division and where the court is held.
  EXPECT_THAT(html, HasSubstr("IN THE LAGOS ISLAND JUDICIAL DIVISION<br>HOLDEN AT LAGOS ISLAND"));
  EXPECT_THAT(html, HasSubstr("BEFORE HON. JUSTICE A. O. OGUNLEYE"));
  EXPECT_THAT(html, HasSubstr("<b>SUIT NO: LD/2741/GCM/2026</b></p>"));
  // The two parties come from splitting the case name at its "v.".
  EXPECT_THAT(html, HasSubstr("<b>ADE BOLA</b>"));
  EXPECT_THAT(html, HasSubstr("<b>EKO LTD</b>"));
  EXPECT_THAT(html, HasSubstr("<b>CLAIMANT</b>"));
  EXPECT_THAT(html, HasSubstr("<b>DEFENDANT</b>"));
  EXPECT_THAT(html, HasSubstr("class=\"parties-t\""));
  EXPECT_THAT(html, HasSubstr("text-decoration:underline\">STATEMENT OF CLAIM</h3>"));
  EXPECT_THAT(html, Not(HasSubstr("MOTION NO")));
  EXPECT_THAT(html, Not(HasSubstr("class=\"fill\"")));
}

TEST(Caption, EmptyCaseLeavesPlaceholders) {
  Case c;
  c.side = "plaintiff";
  FirmSettings s;
  std::string html = capt(tctx(c, s, {2026, 3, 2}), Html::literal("WRIT OF SUMMONS")).str();
  EXPECT_THAT(html, HasSubstr("IN THE <span class=\"fill\">[JUDICIAL DIVISION]</span><br>HOLDEN "
                              "AT <span class=\"fill\">[PLACE]</span>"));
  EXPECT_THAT(html, HasSubstr("SUIT NO: <span class=\"fill\">[suit number]</span>"));
  EXPECT_THAT(html, HasSubstr("[CLAIMANT&#39;S NAME]"));
  EXPECT_THAT(html, HasSubstr("[DEFENDANT&#39;S NAME]"));
  EXPECT_THAT(html, Not(HasSubstr("BEFORE")));
}

TEST(Caption, JudgeLineAndMotionRoles) {
  // `judge` says whether the line naming the judge is expected; the two roles are the exact words
  // in bold under each party.
  struct Row {
    const char* side;
    CaptOptions options;
    bool judge;
    const char* claimantRole;
    const char* defendantRole;
  };
  // In a motion the mover is the applicant and the other party the respondent. `moverUs` means the
  // side we act for moves; without it the opponent does, so in the last row we are the defendant
  // and the claimant applies.
  for (auto row : {
           Row{"plaintiff", {.noJudge = true}, false, "CLAIMANT", "DEFENDANT"},
           Row{"plaintiff",
               {.motion = true, .moverUs = true},
               true,
               "CLAIMANT/APPLICANT",
               "DEFENDANT/RESPONDENT"},
           Row{"defendant",
               {.motion = true, .moverUs = true},
               true,
               "CLAIMANT/RESPONDENT",
               "DEFENDANT/APPLICANT"},
           Row{"defendant", {.motion = true}, true, "CLAIMANT/APPLICANT", "DEFENDANT/RESPONDENT"},
       }) {
    Case c = plainCase();
    c.side = row.side;
    FirmSettings s;
    std::string html = capt(tctx(c, s, {2026, 3, 2}), Html::literal("T"), row.options).str();
    EXPECT_EQ(html.find("BEFORE HON.") != std::string::npos, row.judge) << row.side;
    EXPECT_THAT(html, HasSubstr(std::string("<b>") + row.claimantRole + "</b>"));
    EXPECT_THAT(html, HasSubstr(std::string("<b>") + row.defendantRole + "</b>"));
    // The case has no field set for a motion number, so a motion shows a placeholder for it and
    // other captions have no such line.
    EXPECT_EQ(
        html.find("MOTION NO: <span class=\"fill\">[motion number]</span>") != std::string::npos,
        row.options.motion);
  }
}

TEST(Signature, CounselFirmAndContact) {
  Case c = plainCase();
  FirmSettings s;
  s.firm = "Bola & <Partners>";
  s.address = "12 Broad St, Lagos";
  s.phone = "0803";
  s.email = "";
  std::string bare = sign(tctx(c, s, {2026, 3, 2}), "Claimant").str();
  EXPECT_THAT(bare, HasSubstr("<p>Dated this 2nd day of March, 2026.</p>"));
  EXPECT_THAT(bare, HasSubstr("<b><span class=\"fill\">[counsel&#39;s name]</span></b>"));
  // With no email the phone stands alone, without the separator that joins the two below.
  EXPECT_THAT(bare, HasSubstr("Bola &amp; &lt;Partners&gt;<br>Counsel to the Claimant<br>12 Broad "
                              "St, Lagos<br>0803</p>"));

  s.earners = {earner("Funmi Adeyemi")};
  s.email = "law@bola.ng";
  // With no role passed, sign takes it from the case's side: plaintiff gives Claimant.
  std::string full = sign(tctx(c, s, {2026, 3, 2})).str();
  EXPECT_THAT(full, HasSubstr("<b>Funmi Adeyemi</b>"));
  EXPECT_THAT(full, HasSubstr("Counsel to the Claimant"));
  EXPECT_THAT(full, HasSubstr("0803 \xC2\xB7 law@bola.ng"));
}

TEST(Blocks, ServiceJuratAndMotionHead) {
  Case c = plainCase();
  c.side = "defendant";
  FirmSettings s;
  TemplateContext t = tctx(c, s, {2026, 3, 2});
  // We act for the defendant here, so service goes to the claimant, named from the first half of
  // the case name.
  EXPECT_THAT(serveOn(t).str(),
              HasSubstr("The Claimant, Ade Bola<br>c/o <span class=\"fill\">[their counsel&#39;s "
                        "name and address for service]</span>"));
  // The year comes from the context's date, but the day and month of swearing are left to be
  // filled in by hand.
  EXPECT_THAT(oath(t).str(), HasSubstr("Sworn to at the High Court Registry, Lagos Island, this "
                                       "<span class=\"fill\">[day]</span> day of <span "
                                       "class=\"fill\">[month]</span>, 2026."));
  EXPECT_THAT(motionHead(t).str(), HasSubstr("on behalf of the Defendant/Applicant, praying"));
  c.court = "";
  // The context is made anew after the court is cleared, so the check doesn't hang on whether the
  // earlier one sees the change.
  EXPECT_THAT(oath(tctx(c, s, {2026, 3, 2})).str(),
              HasSubstr("Registry, <span class=\"fill\">[place]</span>, this"));
}

}  // namespace
}  // namespace dw
