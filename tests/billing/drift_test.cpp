// Naira as doubles drift when summed (0.1 + 0.2 is not 0.3); the ledger
// rules add in exact decimals, so drift never reaches a VAT figure, an
// invoice total, a status or a running balance. Each case here is one
// where summing the doubles gives another answer.
#include <gtest/gtest.h>

#include "amount_print.h"
#include "base/decimal.h"
#include "base/text.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "billing/statement_rules.h"
#include "ledger_entries.h"

namespace dw {
namespace {

constexpr int kEntries = 10000;

TEST(Drift, VatOnTenThousandSmallFees) {
  PracticeData data;
  Case& c = data.cases.emplace_back();
  double naive = 0;
  for (int i = 0; i < kEntries - 10; ++i) {
    bill(c).entries.push_back(entry("2026-05-01", "fee", 0, 0, 0.70));
    naive += 0.70;
  }
  for (int i = 0; i < 10; ++i) bill(c).entries.push_back(entry("2026-05-01", "disb", 0, 0, 0.10));
  ASSERT_NE(roundHalfUp(naive * 7.5), 52448);  // the doubles would lose a kobo of VAT
  const Invoice& inv = makeInvoice(data, c, idsOf(c), "2026-05-02", "2026-05-16", true);
  EXPECT_EQ(fmtN(inv.fees), "6,993.00");
  EXPECT_EQ(inv.vat, 524.48);  // 6,993 × 7.5 = 52,447.5 kobo, half up
  EXPECT_EQ(inv.disb, 1);
  EXPECT_EQ(inv.total, 7518.48);
  EXPECT_EQ(caseMoney(c).invoiced, Amount::of(7518.48));
}

TEST(Drift, TotalOfTenThousandTimeEntries) {
  PracticeData data;
  Case& c = data.cases.emplace_back();
  double naive = 0;
  for (int i = 0; i < kEntries; ++i) {
    bool priced = i < 9991;
    bill(c).entries.push_back(entry("2026-05-01", "time", 0.3, priced ? 0.1 : 0, 0));
    naive += priced ? 0.3 * 0.1 : 0;
  }
  ASSERT_NE(naive, 299.73);  // the doubles drift below the sum
  EXPECT_EQ(caseMoney(c).unbilled, Amount::of(299.73));
  const Invoice& inv = makeInvoice(data, c, idsOf(c), "2026-05-02", "2026-05-16", false);
  EXPECT_EQ(inv.total, 299.73);
}

TEST(Drift, RunningBalanceOfTenThousandPayments) {
  PracticeData data;
  Case& c = data.cases.emplace_back();
  c.client = "Client";
  Invoice inv;
  inv.id = "inv";
  inv.no = "INV/2026/0001";
  inv.date = "2026-01-01";
  inv.due = "2026-01-15";
  inv.total = 1000;
  bill(c).invoices.push_back(inv);
  double naive = 1000;
  for (int i = 0; i < kEntries; ++i) {
    Payment p;
    p.date = "2026-02-01";
    p.amount = 0.10;
    p.invoiceId = "inv";
    p.receiptNo = "RCT";
    bill(c).payments.push_back(p);
    naive -= 0.10;
  }
  ASSERT_EQ(fmtN(naive), "-0.00");  // the doubles would leave the client in credit
  Statement s = statement(data, "Client", "", "");
  EXPECT_TRUE(s.closing.zero());
  EXPECT_EQ(fmtN(s.rows.back().balance), "0.00");
  EXPECT_EQ(invStatus(c, c.billing->invoices[0], {2026, 3, 1}).text, "Paid");
  EXPECT_TRUE(invOutstanding(c, c.billing->invoices[0]).zero());
  EXPECT_TRUE(caseMoney(c, {2026, 3, 1}).balance.zero());
}

}  // namespace
}  // namespace dw
