/*
 * Checks the seven sample documents as data and as HTML: names, types, tabs and dates first, then
 * the caption, paragraph numbers, tables and sums inside them. Helpers fetch a document by name,
 * count a substring and pull the body rows out of a table. Because the amounts and dates recur
 * between documents, the tests fix them as literal text. The last test walks the tags with a stack
 * to prove that each document is a run of closed top-level blocks.
 */
#include "sample/sample_docs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/text.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A copy: callers pass the temporary list sampleDocs() returns.
std::string htmlOf(const std::vector<CaseDocument>& docs, const std::string& name) {
  for (auto& d : docs) {
    // The html optional must hold a value here; the first test asserts that it does for each
    // sample document.
    if (d.name == name) return *d.html;
  }
  // The function returns a value, so a fatal ASSERT cannot be used in it. This records a failure
  // and lets the caller go on with an empty string.
  ADD_FAILURE() << "no document " << name;
  return "";
}

size_t count(const std::string& s, const std::string& what) {
  size_t n = 0;
  // The search resumes after the whole match, so overlapping matches are not counted. The searched
  // text must not be empty, or the position would never advance.
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

// The text of every <tr> in the first <tbody>.
std::vector<std::string> bodyRows(const std::string& html) {
  auto from = html.find("<tbody>");
  auto to = html.find("</tbody>", from);
  // Without a <tbody> the start is npos and substr throws std::out_of_range, which fails the test
  // instead of returning an empty list.
  std::string body = html.substr(from, to - from);
  std::vector<std::string> rows;
  // The lazy match stops at the nearest closing tag, so each row is found separately. A dot does
  // not match a newline in this regex grammar, so a row must sit on one line.
  static const std::regex TR("<tr>(.*?)</tr>");
  for (std::sregex_iterator it(body.begin(), body.end(), TR), end; it != end; ++it) {
    // Group 1 is the inside of the row, cells included, without the surrounding row tags.
    rows.push_back((*it)[1]);
  }
  return rows;
}

TEST(SampleDocs, SevenDocumentsInOrderFiledUnderTheirTabs) {
  // The pinned day decides only the added time checked below; the documents' own dates are fixed
  // and stay the same on another day.
  PinnedClock clock(localNoon("2026-05-04"));
  auto docs = sampleDocs();
  struct Row {
    const char* name;
    const char* type;
    const char* section;
    const char* date;
  };
  const std::vector<Row> want = {
      {"Writ of Summons.docx", "Writ of summons", "A", "2026-03-02"},
      {"Statement of Claim.docx", "Statement of claim", "A", "2026-03-02"},
      {"List of Documents.docx", "List of documents", "A", "2026-03-02"},
      {"Witness Statement - Managing Director.docx", "Witness statement on oath", "B",
       "2026-03-02"},
      {"Schedule of Payments.xlsx", "Exhibit / document", "C", "2025-01-31"},
      {"Letter of Demand.pdf", "Pre-action / demand letter", "D", "2026-01-15"},
      {"Statement of Defence.pdf", "Statement of defence", "A", "2026-04-10"},
  };
  // Must be fatal: the loop indexes docs by the length of the expected list.
  ASSERT_EQ(docs.size(), want.size());
  std::set<std::string> ids;
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& d = docs[i];
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(d.name, want[i].name);
    EXPECT_EQ(d.type, want[i].type);
    EXPECT_EQ(d.section, want[i].section);
    EXPECT_EQ(d.date, want[i].date);
    EXPECT_EQ(d.kind, "html");
    EXPECT_EQ(d.include, true);
    EXPECT_EQ(d.size, std::nullopt);
    EXPECT_EQ(d.added, localNoon("2026-05-04"));
    EXPECT_TRUE(isUuid(d.id)) << d.id;
    // A set drops duplicates, so its size equals the number of documents only if no id repeats.
    ids.insert(d.id);
    ASSERT_TRUE(d.html.has_value());
  }
  EXPECT_EQ(ids.size(), docs.size()) << "ids must be distinct";
  EXPECT_NE(sampleDocs()[0].id, docs[0].id) << "each call makes new ids";
}

TEST(SampleDocs, CourtProcessesCarryTheCaptionOfTheSuit) {
  auto docs = sampleDocs();
  struct Row {
    const char* name;
    const char* title;
  };
  for (auto row :
       {Row{"Writ of Summons.docx", "WRIT OF SUMMONS"},
        Row{"Statement of Claim.docx", "STATEMENT OF CLAIM"},
        Row{"List of Documents.docx", "CLAIMANT'S LIST OF DOCUMENTS"},
        Row{"Witness Statement - Managing Director.docx", "WITNESS STATEMENT ON OATH OF "},
        Row{"Statement of Defence.pdf", "STATEMENT OF DEFENCE"}}) {
    const auto& html = htmlOf(docs, row.name);
    SCOPED_TRACE(row.name);
    // Position 0 means that the document opens with the court heading, with nothing before it.
    EXPECT_EQ(html.find("<h2 style=\"text-align:center\">IN THE HIGH COURT OF LAGOS STATE</h2>"),
              0u);
    EXPECT_THAT(html, HasSubstr("IN THE IKEJA JUDICIAL DIVISION<br>HOLDEN AT IKEJA"));
    EXPECT_THAT(html, HasSubstr("<b>SUIT NO: LD/2741/GCM/2026</b>"));
    EXPECT_THAT(
        html, HasSubstr("<b>GREENFIELD PROPERTIES LIMITED</b> ........................ CLAIMANT"));
    EXPECT_THAT(html,
                HasSubstr("<b>COASTLINE BUILDERS LIMITED</b> ........................ DEFENDANT"));
    // The expected title goes through esc() because the document holds it escaped, as with the
    // apostrophe in CLAIMANT'S. No closing tag is matched, so the witness title may go on with a
    // name.
    EXPECT_THAT(html, HasSubstr("<h3 style=\"text-align:center\"><u>" + esc(row.title)));
  }
  // The schedule and the letter are exhibits, not processes of the court.
  for (auto name : {"Schedule of Payments.xlsx", "Letter of Demand.pdf"}) {
    EXPECT_THAT(htmlOf(docs, name), Not(HasSubstr("SUIT NO"))) << name;
  }
  EXPECT_EQ(htmlOf(docs, "Schedule of Payments.xlsx")
                .find("<h3>Schedule of payments to Coastline Builders Ltd</h3>"),
            0u);
}

TEST(SampleDocs, NumberedParagraphsRunWithoutGaps) {
  auto docs = sampleDocs();
  struct Row {
    const char* name;
    int last;
  };
  for (auto row :
       {Row{"Statement of Claim.docx", 14}, Row{"Witness Statement - Managing Director.docx", 7},
        Row{"Statement of Defence.pdf", 5}}) {
    const auto& html = htmlOf(docs, row.name);
    SCOPED_TRACE(row.name);
    // Starting at 0 also requires that paragraph 1 is not the very first thing in the document,
    // since the caption precedes it.
    size_t previous = 0;
    for (int n = 1; n <= row.last; ++n) {
      // The opening tag is part of the mark, so looking for paragraph 1 does not hit 11, whose
      // number also ends in "1.".
      std::string mark = "<p><b>" + std::to_string(n) + ".</b> ";
      auto at = html.find(mark);
      ASSERT_NE(at, std::string::npos) << "paragraph " << n;
      EXPECT_EQ(count(html, mark), 1u) << "paragraph " << n;
      EXPECT_GT(at, previous) << "paragraph " << n << " out of order";
      previous = at;
    }
    // One past the last number must be absent; for the statement of claim that is 15.
    EXPECT_THAT(html, Not(HasSubstr("<b>" + std::to_string(row.last + 1) + ".</b>")));
  }
}

TEST(SampleDocs, StatementOfClaimParticularsAndReliefs) {
  const auto& html = htmlOf(sampleDocs(), "Statement of Claim.docx");
  // The three positions prove that the particulars belong to paragraph 13, as their heading must
  // fall between 13 and 14.
  auto para13 = html.find("<b>13.</b>");
  auto particulars = html.find("PARTICULARS OF SPECIAL DAMAGES");
  auto para14 = html.find("<b>14.</b>");
  ASSERT_NE(particulars, std::string::npos);
  EXPECT_LT(para13, particulars);
  EXPECT_LT(particulars, para14);
  // The first three amounts are the heads of damage and the fourth is their sum: 185,000,000 +
  // 4,500,000 + 6,300,000 = 195,800,000. A change to one head must be carried into that sum.
  for (auto amount : {"₦185,000,000.00", "₦4,500,000.00", "₦6,300,000.00", "₦195,800,000.00",
                      "₦50,000,000.00", "₦450,000,000.00", "₦310,000,000.00"}) {
    EXPECT_THAT(html, HasSubstr(amount)) << amount;
  }
  // The particulars are the three heads alone: no total line of their own.
  EXPECT_THAT(html, Not(HasSubstr("TOTAL")));
  EXPECT_THAT(html, HasSubstr("Dated this 2nd day of March, 2026."));
  EXPECT_THAT(html, HasSubstr("Esq.</b>"));
  EXPECT_THAT(html, HasSubstr("Kestrel &amp; Co., Counsel to the Claimant"));
}

TEST(SampleDocs, ListOfDocumentsTable) {
  const auto& html = htmlOf(sampleDocs(), "List of Documents.docx");
  EXPECT_THAT(html,
              HasSubstr("<thead><tr><th>No.</th><th>Document</th><th>Date</th></tr></thead>"));
  auto rows = bodyRows(html);
  // Rows are compared with their cell markup and in order, so the numbering, the dates and the
  // escaped apostrophe are all fixed here.
  const std::vector<std::string> want = {
      "<td>1</td><td>Construction Agreement</td><td>6 June 2024</td>",
      "<td>2</td><td>Mobilisation payment advice</td><td>10 June 2024</td>",
      "<td>3</td><td>Stage payment receipts (4)</td><td>Aug 2024 to Jan 2025</td>",
      "<td>4</td><td>Site photographs (12)</td><td>22 May 2025</td>",
      "<td>5</td><td>Quantity surveyor&#39;s valuation report</td><td>3 December 2025</td>",
      "<td>6</td><td>Letter of demand</td><td>15 January 2026</td>",
  };
  // The caption and the table, nothing more.
  EXPECT_TRUE(html.ends_with("</tbody></table>"));
  EXPECT_THAT(html, Not(HasSubstr("rely on the following")));
  EXPECT_EQ(rows, want);
}

TEST(SampleDocs, ScheduleOfPaymentsAddsUpToItsTotal) {
  const auto& html = htmlOf(sampleDocs(), "Schedule of Payments.xlsx");
  for (auto head :
       {"<th>Date</th>", "<th>Description</th>", "Amount (₦)</th>", "<th>Reference</th>"}) {
    EXPECT_THAT(html, HasSubstr(head)) << head;
  }
  auto rows = bodyRows(html);
  ASSERT_EQ(rows.size(), 6u);
  // Captures a number grouped in thousands that is followed by ".00". The decimals keep dates and
  // payment references in the same row from matching.
  static const std::regex AMOUNT(R"((\d{1,3}(?:,\d{3})*)\.00)");
  auto amountOf = [](const std::string& row) {
    std::smatch m;
    // The LL suffix matters: a lambda with a deduced return type needs both returns to agree, and
    // std::stoll gives long long. A row without an amount yields -1 and so upsets the sum.
    if (!std::regex_search(row, m, AMOUNT)) return -1LL;
    std::string digits;
    // Commas are dropped before parsing, because std::stoll would stop at the first one and read
    // 310,000,000 as 310.
    for (char c : m[1].str()) {
      if (c != ',') digits += c;
    }
    return std::stoll(digits);
  };
  long long sum = 0;
  // The bound i + 1 leaves out the last row, which is the total itself, so five of the six rows
  // are added.
  for (size_t i = 0; i + 1 < rows.size(); ++i) sum += amountOf(rows[i]);
  const auto& total = rows.back();
  EXPECT_THAT(total, HasSubstr("Total paid"));
  EXPECT_THAT(total, HasSubstr("310,000,000.00"));
  EXPECT_EQ(sum, 310'000'000);
  EXPECT_THAT(rows.front(), HasSubstr("TRF/24/06/1187"));
  EXPECT_THAT(rows[4], HasSubstr("TRF/25/01/0442"));
}

TEST(SampleDocs, LetterOfDemand) {
  const auto& html = htmlOf(sampleDocs(), "Letter of Demand.pdf");
  // The three amounts hang together: 310,000,000 less 125,000,000 leaves the 185,000,000 that the
  // statement of claim also names.
  for (auto text :
       {"15 January 2026", "The Managing Director", "Coastline Builders Limited", "Dear Sir,",
        "<b>RE: DEMAND FOR REFUND – CONSTRUCTION OF 24 FLATS AT PLOT 22, ODUDUWA "
        "CRESCENT, GRA, IKEJA</b>",
        "₦310,000,000.00", "₦125,000,000.00", "₦185,000,000.00", "fourteen (14) days",
        "Yours faithfully,", "<b>A. O. Kestrel</b>", "For: Kestrel &amp; Co."}) {
    EXPECT_THAT(html, HasSubstr(text)) << text;
  }
  EXPECT_LT(html.find("Dear Sir,"), html.find("Yours faithfully,"));
}

TEST(SampleDocs, MarkupIsEscapedAndBalanced) {
  // The page pours each document onto A4 pages block by block, so the markup
  // must be well formed and hold no text outside a top-level element.
  static const std::regex TAG(R"(<(/?)([a-z0-9]+)[^>]*>)");
  // In each tag match, group 1 is a slash for a closing tag and empty for an opening one, and
  // group 2 is the tag name.
  for (const auto& d : sampleDocs()) {
    const auto& html = *d.html;
    SCOPED_TRACE(d.name);
    EXPECT_THAT(html, Not(HasSubstr("Kestrel & Co.")));
    EXPECT_THAT(html, Not(HasSubstr("'"))) << "apostrophes are escaped";
    // Holds the names of the elements currently open, innermost last. It is empty only between
    // top-level blocks.
    std::vector<std::string> open;
    size_t last = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), TAG), end; it != end; ++it) {
      const auto& m = *it;
      // Text is checked only while nothing is open. Between the previous tag and this one there
      // may then be just spaces and newlines.
      if (open.empty()) {
        EXPECT_EQ(html.substr(last, m.position() - last).find_first_not_of(" \n"),
                  std::string::npos)
            << "text outside a block at " << last;
      }
      // Moved on for each tag, br included, so it must come before the skip below; otherwise the
      // text check and the final length check would start from a stale position.
      last = m.position() + m.length();
      std::string name = m[2];
      // br has no closing tag. Pushed on the stack, it would stay there and make the next closing
      // tag mismatch.
      if (name == "br") continue;
      if (m[1].length() == 0) {
        open.push_back(name);
      } else {
        // Fatal, since back() and pop_back() on an empty vector are undefined.
        ASSERT_FALSE(open.empty()) << "stray </" << name << ">";
        EXPECT_EQ(open.back(), name);
        open.pop_back();
      }
    }
    EXPECT_TRUE(open.empty());
    // The last tag must end exactly where the document ends, which the check inside the loop
    // cannot see.
    EXPECT_EQ(last, html.size()) << "trailing text";
  }
  const auto docs = sampleDocs();
  for (auto name : {"Statement of Claim.docx", "Letter of Demand.pdf"}) {
    EXPECT_THAT(htmlOf(docs, name), HasSubstr("Kestrel &amp; Co.")) << name;
  }
}

}  // namespace
}  // namespace dw
