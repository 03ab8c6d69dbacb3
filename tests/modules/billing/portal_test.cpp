// The billing portal drawn from the sample practice: tabs, figures, tables
// and the stacked-card labels, and hostile text shown as typed.
#include "modules/billing/portal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "modules/billing/dialogs.h"
#include "modules/billing/invoice_form.h"
#include "sample/sample_practice.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Holds the five characters HTML gives a meaning to (<, >, &, and both quotes), so one value tests
// the escaping of element text and of attribute values alike.
constexpr const char* kHostile = "<img src=x onerror=alert(1)> & \"Sons\" 'Ltd'";
// kHostile after exactly one pass of escaping. A second pass would turn "&lt;" into "&amp;lt;" and
// no longer match.
constexpr const char* kEscaped =
    "&lt;img src=x onerror=alert(1)&gt; &amp; &quot;Sons&quot; &#39;Ltd&#39;";

// Restarts one character after each hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// GoogleTest builds a new fixture for each test, so a test may edit `data` freely without changing
// what another one draws.
class Portal : public ::testing::Test {
 protected:
  // Must stay above `data`: members are initialised in declaration order, so the date is pinned
  // before samplePractice() runs. The overdue figures and "Invoiced in 2026" depend on this day.
  PinnedClock clock{localNoon("2026-06-15")};
  PracticeData data = samplePractice();

  // Returns a reference into `data`, so edits made through it show in the next draw. Adding to or
  // removing from data.cases could leave it dangling. An unknown reference throws, which fails the
  // test instead of drawing the wrong case.
  Case& byRef(const std::string& ref) {
    for (auto& c : data.cases)
      if (c.ref == ref) return c;
    throw std::runtime_error("no case " + ref);
  }
  std::string draw(const Case* cur, BillingView view) {
    return renderBilling(data, cur, view, today()).str();
  }
  // Sets the tab alone and leaves the rest of BillingView at its defaults; tests that need a
  // filter, a statement choice or a draft build their own view and call draw(). A null `cur` means
  // no case is open.
  std::string tab(std::string btab, const Case* cur = nullptr) {
    BillingView v;
    v.btab = std::move(btab);
    return draw(cur, v);
  }
};

// The case ledger tab exists only while a case is open. Asking for it without one selects the
// overview and shows five tabs; with a case there are six and the request is honoured.
TEST_F(Portal, TabsAndTheirFallback) {
  std::string none = tab("case");
  EXPECT_EQ(count(none, "role=\"tab\""), 5);
  EXPECT_THAT(none, Not(HasSubstr(">Case ledger</button>")));
  EXPECT_THAT(none, HasSubstr("aria-selected=\"true\" data-act=\"btab\" data-value=\"overview\""));
  EXPECT_THAT(none, HasSubstr("aria-label=\"Billing sections\""));
  EXPECT_THAT(none, HasSubstr("<span class=\"tag sample\">Sample firm details</span>"));
  EXPECT_THAT(none, HasSubstr("<h1 tabindex=\"-1\">Kestrel &amp; Co.</h1>"));

  std::string withCase = tab("case", &byRef("DW/2026/0001"));
  EXPECT_EQ(count(withCase, "role=\"tab\""), 6);
  EXPECT_THAT(withCase, HasSubstr("aria-selected=\"true\" data-act=\"btab\" data-value=\"case\""));
}

TEST_F(Portal, FirmOverview) {
  std::string html = tab("overview");
  // The naira sign is written as its UTF-8 bytes in a literal of its own. A hex escape takes in
  // every hex digit that follows, so joining it to "1,780" would change the last byte.
  EXPECT_THAT(html, HasSubstr("Unbilled work in progress</span><span class=\"tile-amt\">"
                              "\xE2\x82\xA6"
                              "1,780,000.00"));
  EXPECT_THAT(html, HasSubstr("Outstanding from clients</span><span class=\"tile-amt\">"
                              "\xE2\x82\xA6"
                              "1,257,500.00"));
  // Equals the outstanding figure because both open invoices are past due on the pinned day.
  EXPECT_THAT(html, HasSubstr("Overdue</span><span class=\"tile-amt bad\">\xE2\x82\xA6"
                              "1,257,500.00"));
  EXPECT_THAT(html, HasSubstr("Invoiced in 2026</span>"));
  // Balance + unbilled, largest first; the tie of the first two keeps list order.
  size_t first = html.find("DW/2026/0001</span>"), second = html.find("DW/2026/0002</span>"),
         third = html.find("DW/2026/0005</span>"), fourth = html.find("DW/2025/0041</span>");
  // The first case comes to 406,250.00 due plus 595,000.00 unbilled, 1,001,250.00 in all.
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_LT(third, fourth);
  EXPECT_THAT(html, HasSubstr("2 matters with no billing activity yet."));
  EXPECT_EQ(count(html, "data-act=\"openLedger\""), 4);
  EXPECT_EQ(count(html, ">Bill now</button>"), 3);  // not for the paid-up case
  EXPECT_THAT(html, HasSubstr("<strong class=\"bad-text\">\xE2\x82\xA6"
                              "406,250.00</strong>"));
  // The minus sign goes before the currency sign; this is the case in credit.
  EXPECT_THAT(html, HasSubstr("-\xE2\x82\xA6"
                              "500,000.00"));
  EXPECT_THAT(html, HasSubstr("<h2>Overdue invoices</h2><span class=\"label\">2 invoices</span>"));
}

TEST_F(Portal, InvoiceFilters) {
  struct Row {
    const char* filter;
    int rows;
  };
  // Each invoice row has one viewInvoice control, so counting those counts rows. The four invoices
  // split into two outstanding and two paid, and the outstanding ones are the same two that are
  // overdue.
  for (auto row : {Row{"all", 4}, Row{"out", 2}, Row{"od", 2}, Row{"paid", 2}}) {
    BillingView v;
    v.btab = "invoices";
    v.invFilter = row.filter;
    std::string html = draw(nullptr, v);
    EXPECT_EQ(count(html, "data-act=\"viewInvoice\""), row.rows) << row.filter;
    EXPECT_THAT(html,
                HasSubstr(std::string("data-value=\"") + row.filter + "\" aria-pressed=\"true\""));
  }
}

// Covers three states of an account in turn: money due, credit held, and paid up with nothing to
// bill.
TEST_F(Portal, CaseLedger) {
  std::string html = tab("case", &byRef("DW/2026/0001"));
  EXPECT_THAT(html, HasSubstr("Client: Greenfield Properties Ltd \xC2\xB7 Hourly rates"));
  EXPECT_THAT(html, HasSubstr("<span class=\"label\">4 items \xC2\xB7 \xE2\x82\xA6"
                              "595,000.00</span>"));
  EXPECT_THAT(html, HasSubstr("Balance due</span><span class=\"tile-amt bad\">\xE2\x82\xA6"
                              "406,250.00"));
  EXPECT_THAT(html, HasSubstr("<td class=\"num\" data-label=\"Hours\">3.00</td>"));
  // An entry without hours shows an em dash, not 0.00.
  EXPECT_THAT(html, HasSubstr("<td class=\"num\" data-label=\"Hours\">\xE2\x80\x94</td>"));
  EXPECT_THAT(html, HasSubstr("<span class=\"kind\">DISB</span> Certified true copies"));
  EXPECT_EQ(count(html, ">Remove</button>"), 4);
  // The match runs from the id straight to the closing bracket, so it also proves that the button
  // is not disabled, unlike the paid-up case below.
  EXPECT_THAT(html, HasSubstr("data-act=\"invoiceForm\" data-id=\"" + byRef("DW/2026/0001").id +
                              "\">Generate invoice"));
  EXPECT_THAT(html, HasSubstr(">Start timer</button>"));
  // "Record payment" on the part-paid invoice only.
  EXPECT_EQ(count(html, ">Record payment</button>"), 2);  // toolbar and one row

  std::string credit = tab("case", &byRef("DW/2026/0005"));
  EXPECT_THAT(credit, HasSubstr("Credit on account</span><span class=\"tile-amt\">\xE2\x82\xA6"
                                "500,000.00"));
  EXPECT_THAT(credit, HasSubstr("<td data-label=\"For\">On account</td>"));
  EXPECT_THAT(credit, HasSubstr("<td class=\"num\" data-label=\"WHT\">\xE2\x80\x94</td>"));

  std::string paidUp = tab("case", &byRef("DW/2025/0041"));
  EXPECT_THAT(paidUp, HasSubstr("Generate invoice</button>"));
  EXPECT_THAT(paidUp, HasSubstr(" disabled>Generate invoice"));
  EXPECT_THAT(paidUp, HasSubstr("Nothing unbilled. Log time"));
}

// The ledger's button needs only an unbilled entry, while the overview's offer needs an amount to
// bill. The entry has an hour but no rate set, which tells the two rules apart.
TEST_F(Portal, AZeroEntryCanBeBilledButIsNotOfferedToBill) {
  Case& c = byRef("DW/2026/0003");
  LedgerEntry e;
  e.id = "zero";
  e.date = "2026-06-01";
  e.kind = "time";
  e.desc = "Call at no charge";
  e.hours = 1;
  bill(c).entries.push_back(e);
  EXPECT_THAT(tab("case", &c), Not(HasSubstr(" disabled>Generate invoice")));
  std::string overview = tab("overview");
  EXPECT_THAT(overview, Not(HasSubstr("data-act=\"invoiceForm\" data-id=\"" + c.id)));
}

TEST_F(Portal, InvoiceWithHalfANairaOutstandingIsPaidYetTakesAPayment) {
  Case& c = byRef("DW/2026/0002");
  Payment p;
  p.date = "2026-06-01";
  // The firm's 1,257,500.00 outstanding less the 406,250.00 due on DW/2026/0001 leaves 851,250.00
  // here, so this payment leaves 0.25 unpaid. The status treats that as settled, yet the payment
  // button stays.
  p.amount = 851249.75;
  p.invoiceId = c.billing->invoices[0].id;
  bill(c).payments.push_back(p);
  std::string html = tab("case", &c);
  EXPECT_THAT(html, HasSubstr("<span class=\"pill ok\">Paid</span>"));
  EXPECT_THAT(html, HasSubstr("data-act=\"paymentForm\" data-id=\"" + c.id + "\" data-invoice="));
}

TEST_F(Portal, StatementsAndBalancesByClient) {
  std::string html = tab("statements");
  EXPECT_THAT(html, HasSubstr("<h2>Client statement of account</h2>"));
  EXPECT_THAT(html, HasSubstr("From (optional)"));
  EXPECT_THAT(html, HasSubstr("-\xE2\x82\xA6"
                              "500,000.00"));  // the client in credit
  BillingView v;
  v.btab = "statements";
  // A remembered choice refills the form: the client is preselected and the ISO start date is
  // shown as "1 Jan 2026". The end date is left blank.
  v.stmt = StatementChoice{byRef("DW/2026/0002").client, "2026-01-01", ""};
  std::string remembered = draw(nullptr, v);
  EXPECT_THAT(remembered, HasSubstr("value=\"1 Jan 2026\""));
  EXPECT_THAT(remembered, HasSubstr("\" selected>"));
}

TEST_F(Portal, FirmSettingsForm) {
  std::string html = tab("settings");
  EXPECT_THAT(html, HasSubstr("These are sample details."));
  EXPECT_THAT(html, HasSubstr("name=\"vatRate\" value=\"7.5\""));
  EXPECT_THAT(html, HasSubstr("name=\"terms\" value=\"14\""));
  EXPECT_THAT(html, HasSubstr("name=\"earner-rate-0\" value=\"150000\""));
  EXPECT_THAT(html, HasSubstr("aria-label=\"Hourly rate in naira\""));
  EXPECT_THAT(html, HasSubstr("name=\"earners\" value=\"3\""));
  BillingView v;
  v.btab = "settings";
  // The draft is a copy, so the form must show its values while data.settings keeps three earners
  // and its sample flag. The blank earner added below raises the posted row count from 3 to 4.
  v.settingsDraft = *data.settings;
  v.settingsDraft->sample = false;
  v.settingsDraft->earners.emplace_back();
  std::string drafted = draw(nullptr, v);
  EXPECT_THAT(drafted, HasSubstr("name=\"earners\" value=\"4\""));
  EXPECT_THAT(drafted, Not(HasSubstr("These are sample details.")));
}

// The two counts must agree on each tab, so a cell that has attributes but lacks its label makes
// the test fail.
TEST_F(Portal, EveryBodyCellCarriesItsColumnHeading) {
  for (std::string t : {"overview", "invoices", "payments", "statements"}) {
    std::string html = tab(t);
    EXPECT_EQ(count(html, "<td "), count(html, "data-label=\"")) << t;
  }
}

TEST_F(Portal, HostileTextShowsAsTyped) {
  Case& c = byRef("DW/2026/0001");
  c.name = c.client = kHostile;
  bill(c).arrangement = kHostile;
  // The last entry is chosen because the remove dialog at the end of this test is drawn for the
  // same one.
  bill(c).entries.back().desc = kHostile;
  bill(c).payments[0].ref = kHostile;
  data.settings->firm = kHostile;
  data.settings->earners[0].name = kHostile;
  for (std::string t : {"case", "overview", "invoices", "payments", "statements", "settings"}) {
    // The case is passed for every tab, since "case" would otherwise fall back to the overview and
    // its ledger would go unchecked.
    std::string html = tab(t, &c);
    EXPECT_THAT(html, Not(HasSubstr("<img"))) << t;
    // Without this check a tab that dropped the text altogether would pass the one above.
    EXPECT_THAT(html, HasSubstr(kEscaped)) << t;
  }
  // The dialogs are built by their own functions and not by renderBilling(), so they are checked
  // separately.
  for (const Html& dialog :
       {invoiceForm(*data.settings, c, "2026-06-15"), removeDialog(c, c.billing->entries.back())})
    EXPECT_THAT(dialog.str(), AllOf(Not(HasSubstr("<img")), HasSubstr(kEscaped)));
}

}  // namespace
}  // namespace dw
