/*
 * Checks the billing rules on a single case, from pricing ledger entries to invoices, payments,
 * invoice status and the figures of the case. Tests put entries or payments on the case through
 * bill(c), call makeInvoice or addPayment, then read the result back from the returned record, the
 * case or the settings. Those two calls change the case and the number sequences in the settings,
 * so the order of calls within a test matters. The fixture is built anew for each test, with the
 * day pinned to 15 June 2026.
 */
#include "billing/ledger_rules.h"

#include <gtest/gtest.h>

#include "amount_print.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "ledger_entries.h"
#include "test_clock.h"

namespace dw {
namespace {

class LedgerRules : public ::testing::Test {
 protected:
  // Statuses are asked for below without a day, so the due dates in these tests only make sense
  // against this pinned one.
  PinnedClock clock{localNoon("2026-06-15")};
  PracticeData data;
  // A reference into data, so data must be declared first: members are initialised in the order
  // they are declared.
  Case& c = data.cases.emplace_back();
};

TEST_F(LedgerRules, EntryValue) {
  // A time entry is worth hours times rate, 1.5 × 75,000 = 112,500, and its own amount of 999 is
  // ignored. A fee or disbursement is worth its amount, whatever its hours and rate say.
  EXPECT_EQ(entryVal(entry("2026-01-01", "time", 1.5, 75000, 999)), Amount::of(112500));
  EXPECT_EQ(entryVal(entry("2026-01-01", "fee", 3, 3, 150000)), Amount::of(150000));
  EXPECT_EQ(entryVal(entry("2026-01-01", "disb", 0, 0, 15000)), Amount::of(15000));
  EXPECT_EQ(entryVal(entry("2026-01-01", "time", NAN, 75000, 0)), Amount());
}

TEST_F(LedgerRules, InvoiceWithVatAndNumbering) {
  bill(c).entries = {entry("2026-06-02", "time", 1.5, 75000, 0)};
  const Invoice& inv = makeInvoice(data, c, idsOf(c), "2026-06-10", "2026-06-24", true);
  EXPECT_DOUBLE_EQ(inv.fees, 112500);
  EXPECT_DOUBLE_EQ(inv.vat, 8437.5);
  EXPECT_DOUBLE_EQ(inv.vatRate, 7.5);
  EXPECT_DOUBLE_EQ(inv.total, 120937.5);
  EXPECT_EQ(inv.no, "INV/2026/0001");
  // The link from the entry back to the invoice is what takes it out of the unbilled work.
  EXPECT_EQ(*c.billing->entries[0].invoiceId, inv.id);
  ASSERT_EQ(inv.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(inv.lines[0].amount, 112500);
}

TEST_F(LedgerRules, InvoiceWithoutVat) {
  bill(c).entries = {entry("2026-06-02", "time", 1.5, 75000, 0)};
  const Invoice& inv = makeInvoice(data, c, idsOf(c), "2026-06-10", "2026-06-24", false);
  EXPECT_EQ(inv.vat, 0);
  EXPECT_EQ(inv.vatRate, 0);
  EXPECT_DOUBLE_EQ(inv.total, 112500);
}

TEST_F(LedgerRules, VatIsRoundedToTheKoboHalfUp) {
  settings(data).vatRate = 7.5;
  // 750.525 kobo rounds to 751, so VAT is 7.51 and the total 100.07 + 7.51 = 107.58.
  bill(c).entries = {entry("2026-06-02", "fee", 0, 0, 100.07)};  // 750.525 kobo
  const Invoice& inv = makeInvoice(data, c, idsOf(c), "2026-06-10", "2026-06-24", true);
  EXPECT_DOUBLE_EQ(inv.vat, 7.51);
  EXPECT_DOUBLE_EQ(inv.total, 107.58);
}

// Each row is 150.0045 before rounding: three of them print 150.00 each and
// must total 450.00, not the 450.01 of the unrounded sum.
TEST_F(LedgerRules, PrintedRowsAddUpToTheTotals) {
  settings(data).vatRate = 7.5;
  for (int i = 0; i < 3; ++i)
    bill(c).entries.push_back(entry("2026-06-02", "time", 1.5, 100.003, 0));
  bill(c).entries.push_back(entry("2026-06-03", "disb", 0, 0, 12.345));
  // Unbilled work is summed from rounded rows too, 3 × 150.00 + 12.35 = 462.35, so the figure does
  // not shift when the work is invoiced.
  EXPECT_EQ(caseMoney(c).unbilled, Amount::of(462.35));
  const Invoice& inv = makeInvoice(data, c, idsOf(c), "2026-06-10", "2026-06-24", true);
  ASSERT_EQ(inv.lines.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(inv.lines[i].amount, 150);
  EXPECT_DOUBLE_EQ(inv.lines[3].amount, 12.35);
  EXPECT_DOUBLE_EQ(inv.fees, 450);
  EXPECT_DOUBLE_EQ(inv.disb, 12.35);
  // VAT is charged on the fees alone: 7.5% of 450 is 33.75. With the disbursement taxed as well it
  // would be 34.68. The total is 450 + 12.35 + 33.75 = 496.10.
  EXPECT_DOUBLE_EQ(inv.vat, 33.75);
  EXPECT_DOUBLE_EQ(inv.total, 496.1);
}

TEST_F(LedgerRules, SequenceRunsAcrossYearsAndTheYearIsTheInvoiceDate) {
  // The setting holds the last number used, so 4 leads to 0005. The year comes from the invoice
  // date, 2025, though the pinned clock says 2026.
  settings(data).invSeq = 4;
  bill(c).entries = {entry("2025-11-02", "fee", 0, 0, 1000)};
  EXPECT_EQ(makeInvoice(data, c, idsOf(c), "2025-11-10", "2025-11-24", true).no, "INV/2025/0005");
  // Four digits are the least width, not a limit: after 9999 the number grows to 10000. An empty
  // list of entries still makes an invoice and uses up a number.
  settings(data).invSeq = 9999;
  EXPECT_EQ(makeInvoice(data, c, {}, "2026-01-10", "2026-01-24", true).no, "INV/2026/10000");
}

TEST_F(LedgerRules, LinesAreInDateOrderThenLedgerOrder) {
  // Two entries share 3 May, and the fee stays ahead of the time entry because it comes first in
  // the ledger. The sort has to be stable for equal dates.
  bill(c).entries = {
      entry("2026-05-03", "fee", 0, 0, 1, "third"), entry("2026-05-01", "disb", 0, 0, 2, "first"),
      entry("2026-05-03", "time", 1, 3, 0, "fourth"), entry("2026-05-02", "fee", 0, 0, 4, "second"),
      entry("2026-05-04", "fee", 0, 0, 5, "not billed")};
  // Only the entries whose ids are passed get billed; dropping the last id must leave that entry
  // without an invoice.
  auto ids = idsOf(c);
  ids.pop_back();
  const Invoice& inv = makeInvoice(data, c, ids, "2026-06-10", "2026-06-24", true);
  std::vector<std::string> order;
  for (auto& l : inv.lines) order.push_back(l.desc);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fourth"}));
  // Time counts as fees: 1 + 4 + 1 × 3 = 8, with the disbursement of 2 kept apart.
  EXPECT_DOUBLE_EQ(inv.fees, 8);
  EXPECT_DOUBLE_EQ(inv.disb, 2);
  EXPECT_FALSE(c.billing->entries[4].invoiceId);
}

TEST_F(LedgerRules, ReceiptNumbersShareOneSequence) {
  settings(data).rctSeq = 3;
  Payment p;
  p.date = "2025-12-31";
  p.amount = 10;
  // addPayment fills in the id and the receipt number and moves the sequence on from 3 to 4. The
  // year is that of the payment, not of the clock.
  const Payment& made = addPayment(data, c, p);
  EXPECT_EQ(made.receiptNo, "RCT/2025/0004");
  EXPECT_TRUE(isUuid(made.id));
  EXPECT_EQ(settings(data).rctSeq, 4);
}

TEST_F(LedgerRules, StatusToleratesHalfANairaAndDueTodayIsNotOverdue) {
  Invoice inv;
  inv.id = "inv";
  inv.total = 806250;
  inv.due = "2026-06-14";  // yesterday
  // Replaces the payments instead of adding one, so the rows below do not build on each other.
  auto pay = [&](double amount) {
    Payment p;
    p.invoiceId = "inv";
    p.amount = amount;
    bill(c).payments = {p};
  };
  struct Row {
    double settled;
    const char* due;
    const char* want;
  };
  // 806,250 less 806,249.50 leaves exactly 0.50, which counts as paid; one kobo less paid leaves
  // 0.51 and the invoice is overdue. A due date that is empty or cannot be read does not make an
  // invoice overdue.
  for (auto row :
       {Row{806249.50, "2026-06-14", "Paid"}, Row{806249.49, "2026-06-14", "Overdue, part paid"},
        Row{0, "2026-06-14", "Overdue"}, Row{0, "2026-06-15", "Issued"},
        Row{100, "2026-06-15", "Part paid"}, Row{0, "", "Issued"}, Row{0, "someday", "Issued"}}) {
    pay(row.settled);
    inv.due = row.due;
    EXPECT_EQ(invStatus(c, inv).text, row.want) << row.settled << " due " << row.due;
  }
  // The tolerance applies to what is left, not to what was paid, so an invoice of 0.50 reads as
  // paid with no payment at all.
  inv.total = 0.5;
  bill(c).payments.clear();
  EXPECT_EQ(invStatus(c, inv).text, "Paid");
}

TEST_F(LedgerRules, WithholdingTaxSettlesLikeMoney) {
  Invoice inv;
  inv.id = "inv";
  inv.total = 1000;
  inv.due = "2026-01-01";
  Payment p;
  p.invoiceId = "inv";
  // The client pays 950 and withholds 50 as tax; both count towards the 1,000, so nothing is
  // outstanding.
  p.amount = 950;
  p.wht = 50;
  bill(c).payments = {p};
  EXPECT_EQ(invPaid(c, inv), Amount::of(1000));
  EXPECT_EQ(invStatus(c, inv).text, "Paid");
  EXPECT_EQ(invOutstanding(c, inv), Amount());
}

TEST_F(LedgerRules, DepositOnAccountLowersTheBalanceButSettlesNothing) {
  // No invoice id is set, which makes this money on account. It counts as received and takes the
  // balance below zero, 0 - 500,000.
  Payment p;
  p.amount = 500000;
  bill(c).payments = {p};
  CaseMoney m = caseMoney(c);
  EXPECT_EQ(m.received, Amount::of(500000));
  EXPECT_EQ(m.balance, Amount::of(-500000));
  EXPECT_EQ(m.overdue, Amount());
}

TEST_F(LedgerRules, CaseWithoutBillingHasNoMoney) {
  CaseMoney m = caseMoney(c);
  EXPECT_EQ(m.unbilled + m.invoiced + m.received + m.balance + m.overdue, Amount());
  // Reading the figures must not create billing on the case; bill(c) is what creates it, empty, on
  // first use. This check therefore has to come before the call to bill.
  EXPECT_FALSE(c.billing);
  bill(c);
  EXPECT_TRUE(c.billing && c.billing->entries.empty() && c.billing->arrangement.empty());
}

TEST_F(LedgerRules, MoneyFigureOfTheCaseList) {
  EXPECT_EQ(moneyFigure(c), "No billing yet");
  bill(c).entries.push_back(entry("2026-06-01", "fee", 0, 0, 150000));
  // The literal is split because a hex escape takes in as many hex digits as follow, and the 1 of
  // 150k would become part of it.
  EXPECT_EQ(moneyFigure(c),
            "Unbilled \xE2\x82\xA6"
            "150k");
  makeInvoice(data, c, idsOf(c), "2026-06-02", "2026-06-16", false);
  EXPECT_EQ(moneyFigure(c),
            "Owes \xE2\x82\xA6"
            "150k");
  // Paying 200,000 against 150,000 leaves a credit of 50,000. Cutting the payment to 150,000 below
  // brings the balance to zero.
  Payment p;
  p.date = "2026-06-03";
  p.amount = 200000;
  p.invoiceId = c.billing->invoices[0].id;
  addPayment(data, c, p);
  EXPECT_EQ(moneyFigure(c),
            "In credit \xE2\x82\xA6"
            "50k");
  c.billing->payments[0].amount = 150000;
  EXPECT_EQ(moneyFigure(c), "Paid up");
}

}  // namespace
}  // namespace dw
