/*
 * Builds the documents of the template catalogue from made-up cases and checks the HTML that
 * results. The usual path is `draft`, which finds a template by its id, makes a context from the
 * case, the firm and one fixed day, and returns the built text. Some tests walk the whole of
 * TEMPLATES(), so a newly added template comes under their rules at once. Others pick templates by
 * id and pin their captions, closings, lists and letters. Most start from the filled-in case and
 * firm, then blank or set the fields they are about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drafting/draft_fixtures.h"

#include <set>

#include "base/plain_text.h"
#include "drafting/draft_markup.h"
#include "drafting/templates.h"
#include "tracker/checklist.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One fixed day keeps the drafts the same on every run.
constexpr CivilDate kToday{2026, 3, 2};

// Only `side` varies: the parties and the client stay the same, so a defendant's case still has
// Ade Bola as claimant. Documents, billing, next date and checklist marks are left unset, and the
// tests that need them add them.
Case fullCase(const char* side = "plaintiff") {
  Case c;
  c.name = "Ade Bola v. Eko Ltd";
  c.side = side;
  c.suit = "LD/2741/GCM/2026";
  c.court = "Ikeja Division";
  c.judge = "Hon. Justice Ogunleye";
  c.client = "Ade Bola";
  return c;
}

// Phone, email and bank details are left out, so drafts that want them show what they do without.
FirmSettings firm() {
  FirmSettings s;
  s.firm = "Bola & Partners";
  s.address = "12 Broad St, Lagos";
  s.earners = {earner("Funmi Adeyemi")};
  return s;
}

std::string draft(std::string_view id, const Case& c, const FirmSettings& s = firm()) {
  const DraftTemplate* t = findTemplate(id);
  // An unknown id fails the test but gives an empty draft rather than following a null pointer. It
  // is EXPECT because gtest's ASSERT can't be used in a function that returns a value.
  EXPECT_NE(t, nullptr) << id;
  return t ? t->build(tctx(c, s, kToday)).str() : "";
}

CaseDocument doc(const char* name, const char* section, const char* date) {
  CaseDocument d;
  d.name = name;
  d.section = section;
  d.date = date;
  return d;
}

size_t count(const std::string& html, std::string_view what) {
  size_t n = 0;
  // The search goes on one character after each match, so overlapping matches would count too; the
  // tags and labels counted here can't overlap themselves.
  for (size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
  return n;
}

TEST(Catalogue, EveryTemplateIsWellFormed) {
  std::set<std::string_view> ids;
  for (auto& t : TEMPLATES()) {
    // insert reports false for an id already in the set, which catches duplicates. The set holds
    // views, so the templates must outlive it.
    EXPECT_TRUE(ids.insert(t.id).second) << t.id;
    EXPECT_NE(std::find(TPL_GROUPS.begin(), TPL_GROUPS.end(), t.group), TPL_GROUPS.end()) << t.id;
    EXPECT_TRUE(t.section.size() == 1 && t.section[0] >= 'A' && t.section[0] <= 'G') << t.id;
    EXPECT_TRUE(t.forSide == "plaintiff" || t.forSide == "defendant" || t.forSide == "both");
    EXPECT_FALSE(t.title.empty() || t.desc.empty() || t.type.empty()) << t.id;
  }
  EXPECT_EQ(findTemplate("nope"), nullptr);
}

// Our own drafts pass the editor's allow-list unchanged, so nothing a
// template draws (alignment, underline, the parties table, placeholders) is
// lost when a draft comes back from the editor.
TEST(Catalogue, DraftsSurviveTheAllowListUnchanged) {
  // The two cases are opposites: one with nothing but a side, which brings out the placeholders,
  // and one filled in, with a dated letter so that the list of documents has a real row.
  Case bare;
  bare.side = "defendant";
  Case full = fullCase();
  full.docs = {doc("Letter.pdf", "D", "2026-01-15")};
  FirmSettings s = firm();
  for (auto& t : TEMPLATES())
    for (const Case& c : {bare, full}) {
      std::string html = t.build(tctx(c, s, kToday)).str();
      // The comparison is exact, so markup that the cleaner would merely write differently fails
      // as well. A new tag or style in a template has to be allowed there too.
      EXPECT_EQ(cleanDraft(html).html.str(), html) << t.id;
    }
}

TEST(Catalogue, CaptionsClosingsAndJudgeLines) {
  // `closing` is a phrase from the end of the document, and `service` says whether it has a block
  // for service on the other side.
  struct Row {
    const char* id;
    const char* title;  // the caption's title, "" for a letter
    bool judge;
    const char* closing;
    bool service;
  };
  for (auto row : {
           Row{"demand", "", false, "For: Bola &amp; Partners", false},
           Row{"preaction", "PRE-ACTION PROTOCOL: STATEMENT OF COMPLIANCE", false,
               "Counsel to the Claimant", false},
           Row{"writ", "WRIT OF SUMMONS", false, "REGISTRAR", false},
           Row{"soc", "STATEMENT OF CLAIM", false, "Counsel to the Claimant", true},
           Row{"wso", "WITNESS STATEMENT ON OATH OF <span class=\"fill\">[NAME OF WITNESS]</span>",
               false, "COMMISSIONER FOR OATHS", false},
           Row{"low", "DEFENDANT'S LIST OF WITNESSES", false, "Counsel to the Defendant", false},
           Row{"lod", "DEFENDANT'S LIST OF DOCUMENTS", false, "Counsel to the Defendant", false},
           Row{"aos", "AFFIDAVIT OF SERVICE", false, "COMMISSIONER FOR OATHS", false},
           Row{"moa", "MEMORANDUM OF APPEARANCE", false, "Counsel to the Defendant", true},
           Row{"sod", "STATEMENT OF DEFENCE <span class=\"fill\">[AND COUNTERCLAIM]</span>", false,
               "Counsel to the Defendant", true},
           Row{"npo", "NOTICE OF PRELIMINARY OBJECTION", false,
               "Counsel to the Defendant/Applicant", true},
           Row{"reply",
               "CLAIMANT'S REPLY TO THE STATEMENT OF DEFENCE <span class=\"fill\">[AND DEFENCE "
               "TO COUNTERCLAIM]</span>",
               false, "Counsel to the Claimant", true},
           Row{"mon", "MOTION ON NOTICE", true, "Counsel to the Defendant/Applicant", true},
           Row{"ais", "AFFIDAVIT IN SUPPORT OF MOTION ON NOTICE", false, "COMMISSIONER FOR OATHS",
               false},
           Row{"exparte", "MOTION EX PARTE", true, "Counsel to the Claimant/Applicant", false},
           Row{"eot", "MOTION ON NOTICE FOR EXTENSION OF TIME", true,
               "Counsel to the Defendant/Applicant", true},
           Row{"fwa", "DEFENDANT'S FINAL WRITTEN ADDRESS", true, "Counsel to the Defendant", false},
           Row{"coc", "NOTICE OF CHANGE OF COUNSEL", false, "Counsel to the Defendant", true},
           Row{"engage", "", false, "For: Bola &amp; Partners", false},
           Row{"update", "", false, "For: Bola &amp; Partners", false},
       }) {
    // Everything is drafted for a defendant, including papers a claimant files. Rows such as "soc"
    // and "reply" still expect "Counsel to the Claimant", which shows that their wording is fixed
    // and not taken from the case.
    std::string html = draft(row.id, fullCase("defendant"));
    if (*row.title)
      EXPECT_THAT(html, HasSubstr(std::string("underline\">") + row.title + "</h3>")) << row.id;
    else
      EXPECT_THAT(html, Not(HasSubstr("IN THE HIGH COURT"))) << row.id;
    // The case does name a judge, so a missing line is the template's own choice and not a lack of
    // data.
    EXPECT_EQ(html.find("BEFORE HON. JUSTICE OGUNLEYE") != std::string::npos, row.judge) << row.id;
    EXPECT_THAT(html, HasSubstr(row.closing)) << row.id;
    EXPECT_EQ(html.find("FOR SERVICE ON:") != std::string::npos, row.service) << row.id;
  }
}

// A claimant objects too (to a counterclaim, say): the body and the signature
// name the side the caption names as applicant.
TEST(Catalogue, APreliminaryObjectionIsBroughtByOurSide) {
  for (const char* side : {"plaintiff", "defendant"}) {
    std::string html = draft("npo", fullCase(side));
    bool claimant = std::string_view(side) == "plaintiff";
    std::string us = claimant ? "Claimant" : "Defendant";
    std::string them = claimant ? "Defendant" : "Claimant";
    EXPECT_THAT(html, HasSubstr("<b>" + upperAscii(us) + "/APPLICANT</b>")) << side;
    EXPECT_THAT(html, HasSubstr("TAKE NOTICE that the " + us + "/Applicant shall")) << side;
    EXPECT_THAT(html, HasSubstr("Counsel to the " + us + "/Applicant")) << side;
    EXPECT_THAT(html, HasSubstr("[e.g. the " + them + " lacks locus standi]")) << side;
    // Catches a mix-up of the sides in the running text; the caption's roles are in capitals and
    // were checked above.
    EXPECT_THAT(html, Not(HasSubstr(them + "/Applicant"))) << side;
  }
}

// Letters head their subject with the case name in capitals, its "v." as
// the law writes it.
TEST(Catalogue, CaseTitlesKeepTheirLowerCaseV) {
  struct Row {
    const char* name;
    const char* title;
  };
  // Only the word between the parties is kept in lower case. Victor's initial "V." stays a capital
  // because the later "vs" is what divides the names, while a lone "V" between two parties becomes
  // "v". With no divider, the whole name goes into capitals.
  for (auto row : {
           Row{"Ade Bola v. Eko Ltd", "ADE BOLA v. EKO LTD"},
           Row{"Victor V. Okafor vs Greenfield Properties Ltd",
               "VICTOR V. OKAFOR vs GREENFIELD PROPERTIES LTD"},
           Row{"Ọlá & Sons V Eko", "ỌLÁ &amp; SONS v EKO"},
           Row{"In re Estate of Bola", "IN RE ESTATE OF BOLA"},
       }) {
    Case c = fullCase();
    c.name = row.name;
    // The text that follows the title is part of the search, here and below, so a title with
    // anything left over at its end doesn't match.
    EXPECT_THAT(draft("engage", c), HasSubstr(std::string("ENGAGEMENT: ") + row.title + "</b>"))
        << row.name;
    EXPECT_THAT(draft("update", c), HasSubstr(std::string("RE: ") + row.title + " (SUIT"))
        << row.name;
  }
}

TEST(Catalogue, ExParteKeepsItsClaimantWordingForADefendant) {
  std::string html = draft("exparte", fullCase("defendant"));
  EXPECT_THAT(html, HasSubstr("<b>CLAIMANT/RESPONDENT</b>"));
  EXPECT_THAT(html, HasSubstr("<b>DEFENDANT/APPLICANT</b>"));
  EXPECT_THAT(html, HasSubstr("on behalf of the Claimant/Applicant, praying"));
  EXPECT_THAT(html, HasSubstr("Counsel to the Claimant/Applicant"));
}

TEST(Catalogue, JuratNamesThePlace) {
  Case noCourt = fullCase();
  noCourt.court = "";
  // These three are sworn, so they end in a jurat, which needs a place. It is taken from the
  // court: "Ikeja Division" gives Ikeja.
  for (const char* id : {"wso", "aos", "ais"}) {
    EXPECT_THAT(draft(id, fullCase()), HasSubstr("Registry, Ikeja, this")) << id;
    EXPECT_THAT(draft(id, noCourt), HasSubstr("Registry, <span class=\"fill\">[place]</span>"))
        << id;
  }
  EXPECT_THAT(draft("aos", fullCase()), HasSubstr("[a bailiff attached to the Ikeja Judicial "
                                                  "Division]"));
  // The division is named inside a placeholder here, so when it is missing an ellipsis stands for
  // it rather than a second placeholder.
  EXPECT_THAT(draft("aos", noCourt), HasSubstr("[a bailiff attached to the \xE2\x80\xA6 Judicial "
                                               "Division]"));
}

TEST(Catalogue, NoFeeEarnerLeavesCounselToComplete) {
  FirmSettings s = firm();
  s.earners.clear();
  for (auto& t : TEMPLATES()) {
    std::string html = t.build(tctx(fullCase(), s, kToday)).str();
    // The rest must all leave room for counsel's name. A new sworn template has to be added to
    // this line.
    if (t.id == "wso" || t.id == "aos" || t.id == "ais") continue;  // sworn, not signed
    EXPECT_THAT(html, HasSubstr("[counsel&#39;s name]")) << t.id;
  }
}

TEST(Catalogue, ListOfDocumentsFromExhibitsAndLetters) {
  Case c = fullCase();
  // The writ, in section A, must stay out of the list, while sections C and D go in. The order
  // given here differs from the order expected: by date, with the undated note first.
  c.docs = {doc("Writ.pdf", "A", "2025-01-01"), doc("Letter to Eko.docx", "D", "2026-01-15"),
            doc("Receipt.scan.pdf", "C", "2025-01-31"), doc("Undated note", "C", "")};
  std::string html = draft("lod", c);
  EXPECT_THAT(html, Not(HasSubstr("Writ")));
  size_t undated = html.find("<td>1</td><td>Undated note</td><td><span class=\"fill\">[date]");
  // Only the last extension is cut off, so "Receipt.scan.pdf" becomes "Receipt.scan".
  size_t receipt = html.find("<td>2</td><td>Receipt.scan</td><td>31 Jan 2025</td>");
  size_t letter = html.find("<td>3</td><td>Letter to Eko</td><td>15 Jan 2026</td>");
  // A fragment that isn't found gives npos, the largest value, and would pass as the later of two.
  // So each is checked before the order is compared.
  EXPECT_NE(undated, std::string::npos);
  EXPECT_NE(receipt, std::string::npos);
  EXPECT_NE(letter, std::string::npos);
  EXPECT_LT(undated, receipt);
  EXPECT_LT(receipt, letter);

  std::string none = draft("lod", fullCase());
  // With nothing to list, the table still gets three numbered rows to complete.
  EXPECT_EQ(count(none, "[document]"), 3u);
  EXPECT_THAT(none, HasSubstr("<td>3</td><td><span class=\"fill\">[document]"));
}

TEST(Catalogue, EngagementTermsFromBilling) {
  Case c = fullCase();
  c.suit = "";
  c.court = "";
  FirmSettings s = firm();
  s.vatRate = 7.5;
  s.terms = 14;
  s.bankName = "Zenith Bank";
  std::string bare = draft("engage", c, s);
  // Without a suit number the letter speaks of a proposed suit, and without a court it names only
  // the High Court.
  EXPECT_THAT(bare, HasSubstr("as the Claimant in the proposed suit before the High Court of Lagos "
                              "State, <span"));
  EXPECT_THAT(bare, HasSubstr("[state the fee arrangement"));
  EXPECT_THAT(bare, HasSubstr("VAT at 7.5%"));
  // The bank is known but the account name isn't, so only the missing part becomes a placeholder.
  EXPECT_THAT(bare, HasSubstr("within 14 days to Zenith Bank, account name <span class=\"fill\">"
                              "[account name]"));

  c = fullCase();
  // The literal is split because a hex escape takes in every hex digit after it: joined up, the 2
  // of "2,000,000" would become part of \xA6.
  c.billing = billingWith(
      "Fixed fee of \xE2\x82\xA6"
      "2,000,000 per stage");
  std::string full = draft("engage", c, s);
  EXPECT_THAT(full, HasSubstr("in Suit No LD/2741/GCM/2026 before the High Court of Lagos State, "
                              "Ikeja Division, <span"));
  // The arrangement is typed without a full stop, and the letter adds one before its next
  // sentence.
  EXPECT_THAT(full, HasSubstr("<b>2. Fees.</b> Fixed fee of \xE2\x82\xA6"
                              "2,000,000 per stage. Our"));
  EXPECT_THAT(full, HasSubstr("LETTER OF ENGAGEMENT: ADE BOLA v. EKO LTD"));
}

TEST(Catalogue, CaseUpdateListsFiveOutstandingStepsCriticalFirst) {
  Case c = fullCase();
  // Everything is marked done first, so that the steps outstanding later are exactly those the
  // test opens again.
  for (auto& stage : stagesFor(c.side))
    for (auto& item : stage.items) c.checks.mark(item.id).done = true;
  std::string allDone = draft("update", c);
  EXPECT_THAT(allDone, Not(HasSubstr("The main steps outstanding are:")));
  EXPECT_THAT(allDone, Not(HasSubstr("<ul>")));
  EXPECT_THAT(allDone,
              HasSubstr("RE: ADE BOLA v. EKO LTD (SUIT NO LD/2741/GCM/2026): CASE UPDATE"));
  // No next date is set yet, so one placeholder covers both the date and its purpose.
  EXPECT_THAT(allDone, HasSubstr("[next date and purpose]"));

  // Eight outstanding: the first five items that are not critical and the
  // last three critical ones, so the order must be by priority, not by place.
  std::vector<const ChecklistItem*> open, critical;
  for (auto& stage : stagesFor(c.side))
    for (auto& item : stage.items) {
      // A `prio` of 3 is the critical level. All critical items are gathered, but only the first
      // five of the others.
      if (item.prio == 3) critical.push_back(&item);
      if (item.prio < 3 && open.size() < 5) open.push_back(&item);
    }
  // Keeps the last three, so the checklist for this side must hold at least three critical items.
  critical.erase(critical.begin(), critical.end() - 3);
  ASSERT_EQ(open.size(), 5u);
  for (auto* item : critical) c.checks.mark(item->id).done = false;
  for (auto* item : open) c.checks.mark(item->id).done = false;
  c.next = "2026-04-09";
  std::string html = draft("update", c);
  EXPECT_THAT(html, HasSubstr(" The main steps outstanding are:</p><ul>"));
  // Eight steps are open and the letter has room for five: the three critical ones and two others.
  EXPECT_EQ(count(html, "<li>"), 5u);
  size_t at = 0;
  for (auto* item : critical) {
    size_t found = html.find("<li>" + item->text + "</li>");
    ASSERT_NE(found, std::string::npos) << item->id;
    // Each critical step must come after the one before it, so steps of equal priority keep the
    // checklist's order.
    EXPECT_GT(found, at);
    at = found;
  }
  // The date is known now, so only the purpose is left to fill in.
  EXPECT_THAT(html, HasSubstr("next before the Court on 9 Apr 2026 for <span"));
}

// Every case and firm field drafted into every template stays text.
TEST(Catalogue, HostileTextStaysText) {
  // Holds a tag and also both kinds of quote and an ampersand, the characters that matter in text
  // and in attributes.
  const std::string evil = "<img src=x onerror=alert(1)>\"'&";
  Case c;
  c.side = "plaintiff";
  for (std::string* f : {&c.name, &c.suit, &c.court, &c.judge, &c.client, &c.next}) *f = evil;
  // The name is set again with a " v " in it, so that both parties, once split apart, carry the
  // markup.
  c.name = evil + " v " + evil;
  // Section C puts the document in the list of documents, so its name is drawn as well.
  c.docs = {doc("x.pdf", "C", "")};
  c.docs[0].name = evil;
  c.billing = billingWith(evil);
  FirmSettings s;
  for (std::string* f :
       {&s.firm, &s.address, &s.phone, &s.email, &s.bankName, &s.acctName, &s.acctNo})
    *f = evil;
  s.earners = {earner(evil)};
  // Both sides are tried because the side decides which wording and which party's name go where.
  for (auto& side : {"plaintiff", "defendant"}) {
    c.side = side;
    for (auto& t : TEMPLATES()) {
      std::string html = t.build(tctx(c, s, kToday)).str();
      EXPECT_THAT(html, Not(HasSubstr("<img"))) << t.id;
      // Captions and titles put names into capitals, so the tag has to be looked for in capitals
      // too.
      EXPECT_THAT(html, Not(HasSubstr("<IMG"))) << t.id;
      // The escaped bracket proves that the text did reach this draft; without it, finding no tag
      // would show nothing.
      EXPECT_THAT(html, HasSubstr("&lt;")) << t.id;
    }
  }
}

}  // namespace
}  // namespace dw
