// Invoices, receipts and statements as HTML: what each holds and in what
// order, on the letterhead from the settings, with hostile text escaped.
#include "modules/billing/fin_docs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "sample/sample_practice.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each part appears, in this order.
void inOrder(const std::string& html, std::initializer_list<std::string> parts) {
  // The search resumes just past the last match, so parts cannot overlap and a text listed twice
  // must occur twice. The ASSERT leaves this helper but not the calling test, which goes on to its
  // next check.
  size_t at = 0;
  for (auto& part : parts) {
    size_t found = html.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << part;
    at = found + part.size();
  }
}

// Gives each test its own copy of the sample practice, so changes to settings, cases or payments
// do not reach the next test. Members are built in the order they stand: the day is pinned before
// the sample is made, and s can refer to the settings only once data exists.
class FinDocs : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-06-15")};
  PracticeData data = samplePractice();
  // A reference into data, not a copy: a change through s is also seen by the calls that are
  // handed data.
  FirmSettings& s = *data.settings;

  // Returns the case inside data, so a test that edits it changes the practice. A reference that
  // is not there throws, which fails the test with its text.
  Case& byRef(const std::string& ref) {
    for (auto& c : data.cases)
      if (c.ref == ref) return c;
    throw std::runtime_error("no case " + ref);
  }
  // Matches on the end of the number, so "0003" finds the invoice without the test spelling out
  // its prefix. The result points into the case's list and would not outlive a change to that
  // list.
  const Invoice& invoice(const Case& c, const std::string& seq) {
    for (auto& inv : c.billing->invoices)
      if (inv.no.ends_with(seq)) return inv;
    throw std::runtime_error("no invoice " + seq);
  }
};

TEST_F(FinDocs, LetterheadFollowsTheSettings) {
  std::string sample = letterhead(s, "INVOICE").str();
  EXPECT_THAT(sample, HasSubstr("<div class=\"fd-firm-name\">Kestrel &amp; Co.</div>"));
  // Phone and email share one line with a middle dot between them. With the phone cleared below,
  // the email must stand alone in its div, without a leading dot.
  EXPECT_THAT(sample, HasSubstr("0803 000 0000 \xC2\xB7 accounts@kestrelandco.example"));
  EXPECT_THAT(sample, Not(HasSubstr("TIN:")));
  // The note depends on the sample flag alone in this test, and is empty once the flag is off.
  EXPECT_THAT(sampleNote(s).str(), HasSubstr("Sample firm details. Replace them in Billing"));
  s.phone = "";
  s.tin = "01234567-0001";
  s.sample = false;
  std::string own = letterhead(s, "RECEIPT").str();
  EXPECT_THAT(own, HasSubstr("<div>accounts@kestrelandco.example</div>"));
  EXPECT_THAT(own, HasSubstr("<div>TIN: 01234567-0001</div>"));
  EXPECT_THAT(own, HasSubstr("<div class=\"fd-title\">RECEIPT</div>"));
  EXPECT_TRUE(sampleNote(s).empty());
}

TEST_F(FinDocs, InvoiceAfterAPartPayment) {
  Case& c = byRef("DW/2026/0001");
  // The figures follow from each other: 1.50 hours at 150,000 is 225,000; fees of 750,000 bear VAT
  // of 7.5%, or 56,250, making 806,250; less the 400,000 paid, 406,250 is due.
  std::string html = invoiceHTML(s, c, invoice(c, "0003")).str();
  inOrder(html,
          {"fd-sample",
           "INVOICE",
           "<b>Bill to</b><br>Greenfield Properties Ltd",
           "<b>Invoice no.</b> <span class=\"fd-nw\">INV/",
           "<b>Our ref</b> <span class=\"fd-nw\">DW/2026/0001</span>",
           "<b>Re:</b> Greenfield Properties Ltd v. Coastline Builders Ltd (Suit No "
           "LD/2741/GCM/2026, Ikeja Division)",
           "<h3>Professional fees</h3>",
           "<td class=\"fd-num\">1.50</td>",
           "<td class=\"fd-num\">150,000.00</td><td class=\"fd-num\">225,000.00</td>",
           "<td class=\"fd-num\"></td><td class=\"fd-num\">Fixed</td>",
           "<td class=\"fd-label\">Professional fees</td><td class=\"fd-num\">750,000.00</td>",
           "<td class=\"fd-label\">VAT at 7.5% on professional fees</td><td "
           "class=\"fd-num\">56,250.00</td>",
           "<td class=\"fd-label\">Disbursements</td><td class=\"fd-num\">0.00</td>",
           "<tr class=\"fd-em\"><td class=\"fd-label\">Total</td><td class=\"fd-num\">\xE2\x82\xA6"
           "806,250.00</td>",
           "<td class=\"fd-label\">Paid to date, including WHT credited</td><td "
           "class=\"fd-num\">400,000.00",
           "<tr class=\"fd-em\"><td class=\"fd-label\">Balance due</td><td "
           "class=\"fd-num\">\xE2\x82\xA6"
           "406,250.00",
           "<b>Payment details</b><br>Bank: Lagoon Commercial Bank Plc \xC2\xB7 Account "
           "name: Kestrel &amp; Co. \xC2\xB7 Account no: 0123456789",
           "Please quote INV/",
           "as your payment reference. Payment is due by",
           "please send the WHT credit note to accounts@kestrelandco.example."});
  // With no disbursements their table is left out, though the summary still has its row of 0.00.
  EXPECT_THAT(html, Not(HasSubstr("<h3>Disbursements</h3>")));
}

TEST_F(FinDocs, InvoiceBeforeAnyPaymentAndWithoutVat) {
  Case& c = byRef("DW/2026/0002");
  // A copy, so that clearing the VAT further down changes what is printed and not the case's own
  // invoice.
  Invoice inv = invoice(c, "0004");
  std::string html = invoiceHTML(s, c, inv).str();
  EXPECT_THAT(html, HasSubstr("<h3>Disbursements</h3>"));
  // Before any payment the balance would merely repeat the total, so neither row is shown.
  EXPECT_THAT(html, Not(HasSubstr("Paid to date")));
  EXPECT_THAT(html, Not(HasSubstr("Balance due")));
  inv.vat = inv.vatRate = 0;
  EXPECT_THAT(invoiceHTML(s, c, inv).str(), Not(HasSubstr("VAT at")));
  // Without an email the closing request for the credit note names the accounts department instead
  // of leaving a gap.
  s.email = "";
  EXPECT_THAT(invoiceHTML(s, c, inv).str(), HasSubstr("credit note to our accounts department."));
}

TEST_F(FinDocs, ReceiptWithWithholdingTax) {
  Case& c = byRef("DW/2026/0001");
  // The sum in words is the 1,326,500 received. The 53,000 withheld by the client has a row of its
  // own and is not part of the words.
  std::string html = receiptHTML(s, c, c.billing->payments[0]).str();
  inOrder(
      html,
      {"RECEIPT", "<b>Received from</b><br>Greenfield Properties Ltd",
       "<b>Receipt no.</b> <span class=\"fd-nw\">RCT/",
       "The sum of <b>One million, three hundred and twenty-six thousand, five hundred "
       "naira only</b>.",
       "<td class=\"fd-label\">Amount received</td><td class=\"fd-num\">\xE2\x82\xA6"
       "1,326,500.00",
       "<td class=\"fd-label\">Withholding tax deducted by client</td><td "
       "class=\"fd-num\">\xE2\x82\xA6"
       "53,000.00",
       "<td class=\"fd-label\">Payment method</td><td class=\"fd-text\">Bank transfer, TRF/26/0418",
       "<td class=\"fd-label\">Being payment for</td><td class=\"fd-text\">Invoice INV/",
       "<td class=\"fd-label\">Balance remaining on invoice</td><td class=\"fd-num\">\xE2\x82\xA6"
       "0.00",
       "Matter: Greenfield Properties Ltd v. Coastline Builders Ltd, Suit No "
       "LD/2741/GCM/2026",
       "______________________________</div><div>For: Kestrel &amp; Co.</div>"});
  // A deposit belongs to no invoice, so there is no balance to state, and with no tax withheld
  // that row is dropped too.
  std::string deposit =
      receiptHTML(s, byRef("DW/2026/0005"), byRef("DW/2026/0005").billing->payments[0]).str();
  EXPECT_THAT(deposit, HasSubstr("Deposit on account (retainer)"));
  EXPECT_THAT(deposit, Not(HasSubstr("Balance remaining")));
  EXPECT_THAT(deposit, Not(HasSubstr("Withholding tax")));
}

TEST_F(FinDocs, ReceiptsShowTheBalanceAsItStoodThen) {
  Case& c = byRef("DW/2026/0002");
  const Invoice& inv = invoice(c, "0004");  // 851,250 outstanding
  // Both payments bear the same date, so the date alone cannot tell which came first; their order
  // in the list has to.
  for (double amount : {100000.0, 200000.0}) {
    Payment p;
    p.date = "2026-06-10";
    p.amount = amount;
    p.invoiceId = inv.id;
    addPayment(data, c, p);
  }
  auto& ps = c.billing->payments;
  // Printed after both payments are recorded, the first receipt must leave out the later one:
  // 851,250 less 100,000 is 751,250. The second takes off 200,000 more, which gives 551,250.
  EXPECT_THAT(receiptHTML(s, c, ps[0]).str(),
              HasSubstr("Balance remaining on invoice</td><td class=\"fd-num\">\xE2\x82\xA6"
                        "751,250.00"));
  EXPECT_THAT(receiptHTML(s, c, ps[1]).str(),
              HasSubstr("Balance remaining on invoice</td><td class=\"fd-num\">\xE2\x82\xA6"
                        "551,250.00"));
}

TEST_F(FinDocs, ReceiptOfATrillionGivesFiguresNotWrongWords) {
  Case& c = byRef("DW/2026/0005");
  Payment p = c.billing->payments[0];
  // The words stop short of a trillion, so from there the receipt gives the sum in figures. The
  // payment is a copy and is set directly, without passing the form's own limit.
  p.amount = 1e12;
  std::string html = receiptHTML(s, c, p).str();
  EXPECT_THAT(html, HasSubstr("The sum of <b>\xE2\x82\xA6"
                              "1,000,000,000,000.00</b>."));
  EXPECT_THAT(html, Not(HasSubstr("naira only")));
}

TEST_F(FinDocs, StatementOfAClientInCredit) {
  Case& c = byRef("DW/2026/0005");
  Payment pos;
  pos.date = "2026-06-01";
  pos.amount = 1000;
  pos.method = "POS";
  // The client already has 500,000 on account. With this 1,000 the running balance goes from
  // -500,000 to -501,000, and the summary shows it without the sign as "In credit".
  addPayment(data, c, pos);
  // Two empty dates mean no limit at either end: the period reads "All transactions" up to the
  // statement date and the opening balance is 0.00.
  std::string html = statementHTML(data, s, c.client, "", "", today()).str();
  inOrder(
      html,
      {"STATEMENT", "<b>Client</b><br>Sterling Logistics Ltd<br>1 matter",
       "<b>Statement date</b> <span class=\"fd-nw\">15 Jun 2026</span><br><b>Period</b> All "
       "transactions to 15 Jun "
       "2026",
       "<td class=\"fd-label\">Opening balance</td><td class=\"fd-num\">0.00</td>",
       "<td class=\"fd-label\">Received in period, including WHT</td><td "
       "class=\"fd-num\">501,000.00",
       "<tr class=\"fd-em\"><td class=\"fd-label\">In credit</td><td class=\"fd-num\">\xE2\x82\xA6"
       "501,000.00",
       "Payment by bank transfer, on account<div class=\"fd-matter\">Roe v. Sterling",
       "<td class=\"fd-num\"></td><td class=\"fd-num\">500,000.00</td><td "
       "class=\"fd-num\">-500,000.00</td>",
       "Payment by pos, on account", "-501,000.00", "<b>Payment details</b>"});
}

TEST_F(FinDocs, StatementPeriods) {
  std::string client = byRef("DW/2026/0001").client;
  // The period starts after the client's last transaction, so the 406,250 still owed is carried in
  // as the opening balance and comes out unchanged as the balance due. The list holds the opening
  // row and a line saying there is nothing else.
  std::string after = statementHTML(data, s, client, "2026-06-14", "", today()).str();
  inOrder(after, {"<b>Period</b> 14 Jun 2026 to 15 Jun 2026",
                  "<td class=\"fd-label\">Opening balance</td><td class=\"fd-num\">406,250.00</td>",
                  "<td class=\"fd-label\">Balance due</td><td class=\"fd-num\">\xE2\x82\xA6"
                  "406,250.00",
                  "<td></td><td></td><td>Opening balance</td>",
                  "<td class=\"fd-num\">406,250.00</td></tr>",
                  "<td colspan=\"6\">No transactions in this period.</td>"});
  // With an end but no start there is nothing to carry forward, so the list has no opening row.
  // The period then begins with the word "Start".
  std::string upTo = statementHTML(data, s, client, "", "2025-01-01", today()).str();
  EXPECT_THAT(upTo, HasSubstr("<b>Period</b> Start to 1 Jan 2025"));
  EXPECT_THAT(upTo, Not(HasSubstr("<td></td><td></td><td>Opening balance</td>")));
}

TEST_F(FinDocs, HostileTextIsEscapedOnEveryDocument) {
  // Holds all five characters that matter in HTML text and attributes: both angle brackets, both
  // kinds of quote and the ampersand.
  const std::string hostile = "<script>alert('x')</script> & \"Co\"";
  Case& c = byRef("DW/2026/0001");
  c.client = c.name = c.suit = c.ref = hostile;
  for (auto& inv : c.billing->invoices)
    for (auto& l : inv.lines) l.desc = l.earner = hostile;
  c.billing->payments[0].ref = c.billing->payments[0].method = hostile;
  s.firm = s.tagline = s.address = s.email = s.tin = s.bankName = s.acctName = hostile;
  // The statement has to be asked for under the hostile name, since the case's client was changed
  // to it above and statements are gathered by client.
  for (const Html& doc :
       {invoiceHTML(s, c, invoice(c, "0001")), receiptHTML(s, c, c.billing->payments[0]),
        statementHTML(data, s, hostile, "", "", today())}) {
    // The first check covers the whole document, so one field printed raw is enough to fail it.
    // The second makes sure the text was escaped and not just dropped.
    EXPECT_THAT(doc.str(), Not(HasSubstr("<script>")));
    EXPECT_THAT(doc.str(), HasSubstr("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; "
                                     "&quot;Co&quot;"));
  }
}

}  // namespace
}  // namespace dw
