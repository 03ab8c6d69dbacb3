/*
 * Checks the HTML index page at the front of a bundle: the text of a document's line, its date,
 * and the table that puts them together under tab headings. The page is tested by fragments, each
 * of which must appear somewhere in it, so their order on the page is not checked here.
 */
#include "bundle/bundle_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

CaseDocument indexDoc(std::string name, std::string type, std::string date = "") {
  CaseDocument d;
  d.name = std::move(name);
  d.type = std::move(type);
  d.date = std::move(date);
  return d;
}

TEST(BundleIndex, TypeThenTheNameWhenTheyDiffer) {
  struct Row {
    CaseDocument d;
    const char* expected;
  } rows[] = {
      {indexDoc("Writ of summons", "Writ of summons"), "Writ of summons"},
      {indexDoc("Writ of Summons.docx", "Writ of summons"),
       "Writ of summons <span class=\"ix-name\">(Writ of Summons)</span>"},
      {indexDoc("scan.2026.PDF", "Exhibit / document"),
       "Exhibit / document <span class=\"ix-name\">(scan.2026)</span>"},
      {indexDoc("Report v2", "Report"), "Report <span class=\"ix-name\">(Report v2)</span>"},
      {indexDoc("Minutes.v2", "Minutes"), "Minutes <span class=\"ix-name\">(Minutes.v2)</span>"},
      {indexDoc("<b>.pdf", "A & B"), "A &amp; B <span class=\"ix-name\">(&lt;b&gt;)</span>"},
  };
  for (auto& row : rows) EXPECT_EQ(indexLine(row.d).str(), row.expected) << row.d.name;
}

TEST(BundleIndex, DatesOrUndated) {
  EXPECT_EQ(indexDate("2026-03-02"), "2 Mar 2026");
  EXPECT_EQ(indexDate(""), "Undated");
  // Text that is not a date is shown as it stands, so the reader still sees what was entered.
  EXPECT_EQ(indexDate("last week"), "last week");
}

TEST(BundleIndex, HeadCaseAndOneRowPerTabAndDocument) {
  Case c;
  c.name = "Doe v. Bank";
  std::vector<CaseDocument> docs = {indexDoc("Writ", "Writ of summons", "2026-03-02"),
                                    indexDoc("Letter.pdf", "Letter", "")};
  // Each tab lists positions in the list of documents, and the page labels follow that same list:
  // document 0 is in tab A on pages 3–4, document 1 in tab D on page 6. The documents are passed
  // as pointers, so docs has to outlive the call.
  std::string html = indexHtml(c, {&docs[0], &docs[1]}, {{"A", {0}}, {"D", {1}}},
                               {"3\xE2\x80\x93"
                                "4",
                                "6"})
                         .str();
  EXPECT_THAT(html, HasSubstr("<h2 class=\"ix-head\">INDEX</h2>"));
  // The case has no suit number, and a dash stands in its place.
  EXPECT_THAT(html, HasSubstr("<p class=\"ix-case\">Doe v. Bank<br>Suit No: \xE2\x80\x94</p>"));
  EXPECT_THAT(html, HasSubstr("<th class=\"tb\">Tab</th><th>Document</th><th>Date</th>"
                              "<th class=\"pp\">Pages</th>"));
  EXPECT_THAT(html, HasSubstr("<td class=\"tb\"><b>A</b></td><td colspan=\"3\"><b>Originating "
                              "processes and pleadings</b></td>"));
  EXPECT_THAT(html, HasSubstr("<td class=\"tb\"><b>D</b></td><td colspan=\"3\"><b>"
                              "Correspondence</b></td>"));
  EXPECT_THAT(html, HasSubstr("<td>Writ of summons <span class=\"ix-name\">(Writ)</span></td>"
                              "<td class=\"ix-date\">2 Mar 2026</td><td class=\"pp\">3\xE2\x80\x93"
                              "4</td>"));
  EXPECT_THAT(html, HasSubstr("<td class=\"ix-date\">Undated</td><td class=\"pp\">6</td>"));
  // No document was put under tab B, so it must get no heading row either.
  EXPECT_THAT(html, Not(HasSubstr("<b>B</b>")));
}

}  // namespace
}  // namespace dw
