/*
 * Turns what was read from filed documents into a review of suggested case details and checklist
 * items, then into the dialog that offers them. reviewOf compares the results with the case, and
 * reviewDialog takes that review with the same results and any error messages. Whether a box
 * starts ticked depends on two things: whether the case's own field is empty, and whether the
 * document seems to belong to this case. The first test checks the review alone; the others go on
 * to the markup.
 */
#include "modules/tracker/cases/review_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Type and section are the same for every result, so the tests differ only in file name, fields
// and ticks. Ticks holds two lists of item ids, and the first is the one used for a plaintiff's
// case.
ReadingResult found(const char* name, CaseDetails fields, Ticks ticks = {}) {
  ReadingResult r;
  r.doc.name = name;
  r.doc.type = "Writ of summons";
  r.doc.section = "A";
  r.fields = std::move(fields);
  r.ticks = std::move(ticks);
  return r;
}

TEST(Review, OffersWhatDiffersFromTheFirstDocumentThatHasIt) {
  Case c;
  c.id = "c";
  c.side = "plaintiff";
  c.name = "Ade v. Bola";
  c.suit = "LD/1/2026";
  // Already done, so com-1 must not be suggested even though writ.pdf brings it.
  c.checks.mark("com-1").done = true;
  CaseDetails first, second;
  first.suit = "LD/9/2026";
  first.name = "Ade v. Bola";  // the same as the case's: not offered
  first.ref = "DW/2026/0099";  // never offered
  first.side = "defendant";    // never offered
  second.suit = "LD/7/2026";   // the first document's number wins
  second.judge = "Hon. Justice K. Ola";
  second.next = "2027-02-01";
  Review review = reviewOf(c, {found("writ.pdf", first, {{"com-0", "com-1"}, {}}),
                               found("claim.pdf", second, {{"com-0", "com-3"}, {"rec-0"}})});
  // Of the seven values set above, name, ref and side are not offered and the second suit number
  // loses to the first. That leaves suit, judge and next.
  ASSERT_EQ(review.details.size(), 3u);
  EXPECT_EQ(review.details[0].field, "suit");
  EXPECT_EQ(review.details[0].value, "LD/9/2026");
  EXPECT_EQ(review.details[0].from, "writ.pdf");
  EXPECT_EQ(review.details[1].field, "judge");
  EXPECT_EQ(review.details[1].from, "claim.pdf");
  EXPECT_EQ(review.details[2].field, "next");
  // Once each, in order of first suggestion, not the done ones, the case's side only.
  EXPECT_EQ(review.items, (std::vector<std::string>{"com-0", "com-3"}));
}

// A document whose suit number, or both of whose parties, are not the case's
// may be another case's: said, and nothing it brings ticked, while what a
// document of this case brings is.
TEST(Review, WhatADocumentOfAnotherCaseBringsIsNotTicked) {
  Case c;
  c.side = "plaintiff";
  c.name = "Victor V. Okafor v. Greenfield Properties Ltd";
  c.suit = "LD/905/CMD/2026";
  CaseDetails ours, suitElsewhere, partiesElsewhere;
  ours.suit = "ld/905/cmd/2026 ";  // letter case and spaces aside, the case's own
  // Capitals and "LIMITED" for "Ltd" still count as the same parties, so this document gets no
  // warning.
  ours.name = "VICTOR V. OKAFOR V. GREENFIELD PROPERTIES LIMITED";
  ours.judge = "Hon. Justice K. Ola";
  suitElsewhere.suit = "LD/77/GCM/2026";
  suitElsewhere.next = "2027-02-01";
  // Has no suit number, so only the parties can set it apart, and both of them differ.
  partiesElsewhere.name = "Tolu Ade v. Eko Homes Ltd";
  partiesElsewhere.court = "Ikeja Division";
  std::vector<ReadingResult> results = {
      found("ours.pdf", ours, {{"com-0"}, {}}),
      found("notice.pdf", suitElsewhere, {{"com-0", "com-3"}, {}}),
      found("other.pdf", partiesElsewhere, {{"com-4"}, {}})};
  Review review = reviewOf(c, results);
  EXPECT_EQ(review.elsewhere,
            (std::vector<std::string>{
                "notice.pdf may belong to another case: its suit number is LD/77/GCM/2026, this "
                "case's LD/905/CMD/2026.",
                "other.pdf may belong to another case: it names Tolu Ade v. Eko Homes Ltd, not "
                "Victor V. Okafor v. Greenfield Properties Ltd."}));
  // com-0 is not here although notice.pdf brings it, because ours.pdf brings it too and one
  // document of this case is enough.
  EXPECT_EQ(review.itemsElsewhere, (std::vector<std::string>{"com-3", "com-4"}));
  std::string html = reviewDialog(c, review, results, {}).str();
  // Judge, next date and division are all empty in the case, so emptiness cannot explain the
  // difference: only the judge comes from a document of this case, and only it is ticked.
  EXPECT_THAT(html, HasSubstr("name=\"d-judge\" aria-label=\"Use the Judge found\" checked>"));
  EXPECT_THAT(html, HasSubstr("name=\"d-next\" aria-label=\"Use the Next court date found\">"));
  EXPECT_THAT(html, HasSubstr("name=\"d-court\" aria-label=\"Use the Division found\">"));
  EXPECT_THAT(html, HasSubstr("name=\"i-com-0\" checked"));
  // For a ticked item checked follows the name directly, as with com-0. Here aria-label comes
  // next, which shows the box is not ticked.
  EXPECT_THAT(html, HasSubstr("name=\"i-com-3\" aria-label"));
  EXPECT_THAT(html, HasSubstr("name=\"i-com-4\" aria-label"));
}

TEST(Review, TheDialogTicksOnlyWhatIsEmptyAndEscapesEverything) {
  // With no suit number or name of its own, the case has nothing for the document to disagree
  // with, so the document is not treated as another case's.
  Case c;
  c.side = "defendant";
  // Already filled in, and differs from the judge found. The new value is offered, but its box
  // starts empty so that accepting the form does not replace the old one unasked.
  c.judge = "Hon. Justice A. Oke";
  CaseDetails f;
  f.suit = "LD/<9>/2026";
  f.judge = "Hon. Justice K. Ola";
  f.court = "Ikeja Division";
  f.next = "2027-02-01";
  std::vector<ReadingResult> results = {found("<b>writ</b>.pdf", f)};
  Review review = reviewOf(c, results);
  std::string html =
      reviewDialog(c, review, results, {"notes.doc is an older Word format (.doc)."}).str();
  // Counts the results only. The file that could not be read is not included and appears as an
  // error further down.
  EXPECT_THAT(html, HasSubstr("<h2>1 document filed</h2>"));
  EXPECT_THAT(html, HasSubstr("name=\"d-suit\" aria-label=\"Use the Suit number found\" checked>"));
  EXPECT_THAT(html, HasSubstr("name=\"d-judge\" aria-label=\"Use the Judge found\">"));
  EXPECT_THAT(html, HasSubstr("name=\"d-court\" aria-label=\"Use the Division found\" checked>"));
  // The stored date 2027-02-01 is shown in its display form, and the file name beside it is
  // escaped.
  EXPECT_THAT(html, HasSubstr("1 Feb 2027<span class=\"src\">from &lt;b&gt;writ&lt;/b&gt;.pdf"));
  EXPECT_THAT(html, HasSubstr("<span class=\"src\">empty</span>"));
  EXPECT_THAT(html, HasSubstr("LD/&lt;9&gt;/2026"));
  EXPECT_THAT(html, Not(HasSubstr("<b>writ")));
  EXPECT_THAT(html, HasSubstr("<p class=\"err\">notes.doc is an older Word format (.doc).</p>"));
  // The result carries no ticks, so the whole checklist section is left out, heading included.
  EXPECT_THAT(html, Not(HasSubstr("Checklist items these documents suggest")));

  // Documents that yielded no fields still get a dialog, with a sentence in place of the details.
  Review none = reviewOf(c, {found("a.pdf", {}), found("b.pdf", {})});
  std::vector<ReadingResult> two = {found("a.pdf", {}), found("b.pdf", {})};
  EXPECT_THAT(reviewDialog(c, none, two, {}).str(),
              HasSubstr("No new case details were found in these documents."));
}

}  // namespace
}  // namespace dw
