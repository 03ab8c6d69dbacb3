/*
 * Checks the sample practice as a whole: cases, readiness, documents, invoices, receipts and the
 * money figures drawn from them. The fixture builds the data under a pinned clock, because due
 * dates, overdue states and invoice years are all measured from the current day. Tests look cases
 * up by reference and compare them with tables whose figures depend on each other, so one changed
 * amount usually has to be followed through several tables. One separate test runs the seeding
 * steps by hand on a practice that lacks a case.
 */
#include "sample/sample_practice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "amount_print.h"
#include "base/clock.h"
#include "base/dates.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "sample/sample_billing.h"
#include "sample/sample_practice.h"
#include "test_clock.h"
#include "tracker/readiness.h"

namespace dw {
namespace {

// A history made in March spans the new year, so the invoice years differ.
class SamplePractice : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-03-15")};
  PracticeData data = samplePractice();

  // Returns a reference into data, valid while the case list is unchanged. An unknown reference
  // throws, so a mistyped row fails the test with its name.
  const Case& byRef(const std::string& ref) {
    for (auto& c : data.cases)
      if (c.ref == ref) return c;
    throw std::runtime_error("no case " + ref);
  }
};

TEST_F(SamplePractice, SixCasesWithTheirReadiness) {
  struct Row {
    const char* ref;
    const char* side;
    int next;
    int pct;
    const char* band;
  };
  // The third column is the number of days from the pinned day to the next date; -2 is a date
  // already past.
  const Row rows[] = {{"DW/2026/0001", "plaintiff", 9, 68, "On track"},
                      {"DW/2026/0002", "defendant", 3, 36, "Gaps to close"},
                      {"DW/2026/0003", "plaintiff", 21, 23, "At risk"},
                      {"DW/2025/0041", "plaintiff", 45, 88, "Trial ready"},
                      {"DW/2026/0005", "defendant", 14, 67, "On track"},
                      {"DW/2026/0006", "defendant", -2, 10, "At risk"}};
  ASSERT_EQ(data.cases.size(), 6u);
  EXPECT_EQ(data.seq, 7);
  std::set<std::string> ids, judges;
  for (size_t i = 0; i < 6; ++i) {
    const Case& c = data.cases[i];
    EXPECT_EQ(c.ref, rows[i].ref);
    EXPECT_EQ(c.side, rows[i].side);
    EXPECT_EQ(daysTo(c.next), rows[i].next) << c.ref;
    EXPECT_EQ(score(c).pct, rows[i].pct) << c.ref;
    EXPECT_EQ(band(score(c).pct).t, rows[i].band) << c.ref;
    EXPECT_TRUE(c.isSample());
    EXPECT_EQ(c.bundle, BundleSettings{});
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(c.judge.rfind("Hon. Justice ", 0), 0u);
    ids.insert(c.id);
    // Keeps the last word of the judge's name. Six entries in the set at the end prove that no
    // surname repeats.
    judges.insert(c.judge.substr(c.judge.rfind(' ') + 1));
  }
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(judges.size(), 6u);
  EXPECT_FALSE(data.savedAt || data.lastBackup || data.timer);
}

TEST_F(SamplePractice, NotesSitOnOpenItems) {
  const CheckMark* m1 = byRef("DW/2026/0001").checks.find("def-3");
  // Must be fatal, because the pointer is null when the item has no mark and is dereferenced next.
  ASSERT_TRUE(m1);
  EXPECT_FALSE(m1->isDone());
  EXPECT_EQ(m1->note, "Notice for discovery drafted, awaiting partner review");
  const CheckMark* m2 = byRef("DW/2026/0002").checks.find("dfnc-3");
  ASSERT_TRUE(m2);
  EXPECT_FALSE(m2->isDone());
}

TEST_F(SamplePractice, OnlyTheFirstCaseHasDocuments) {
  EXPECT_EQ(byRef("DW/2026/0001").docs.size(), 7u);
  for (auto& c : data.cases)
    if (c.ref != "DW/2026/0001") {
      EXPECT_TRUE(c.docs.empty()) << c.ref;
    }
}

TEST_F(SamplePractice, InvoicesAndTheirStatus) {
  struct Row {
    const char* ref;
    const char* no;
    double fees, vat, disb, total;
    const char* status;
    double outstanding;
  };
  // VAT is 7.5% of the fees alone and disbursements are added untaxed: 1,060,000 gives 79,500, and
  // with 240,000 the total is 1,379,500.
  const Row rows[] = {
      {"DW/2026/0001", "INV/2025/0001", 1060000, 79500, 240000, 1379500, "Paid", 0},
      {"DW/2025/0041", "INV/2025/0002", 1200000, 90000, 210000, 1500000, "Paid", 0},
      {"DW/2026/0001", "INV/2025/0003", 750000, 56250, 0, 806250, "Overdue, part paid", 406250},
      {"DW/2026/0002", "INV/2026/0004", 750000, 56250, 45000, 851250, "Overdue", 851250}};
  // Each invoice is kept with its case, because the status and the outstanding sum need both. The
  // pointers refer into data, which must not change meanwhile.
  std::vector<std::pair<const Case*, const Invoice*>> all;
  for (auto& c : data.cases)
    if (c.billing)
      for (auto& inv : c.billing->invoices) all.push_back({&c, &inv});
  ASSERT_EQ(all.size(), 4u);
  for (auto& row : rows) {
    auto it = std::find_if(all.begin(), all.end(), [&](auto& p) { return p.second->no == row.no; });
    ASSERT_NE(it, all.end()) << row.no;
    auto [c, inv] = *it;
    EXPECT_EQ(c->ref, row.ref);
    EXPECT_DOUBLE_EQ(inv->fees, row.fees) << row.no;
    EXPECT_DOUBLE_EQ(inv->vat, row.vat) << row.no;
    EXPECT_DOUBLE_EQ(inv->disb, row.disb) << row.no;
    EXPECT_DOUBLE_EQ(inv->total, row.total) << row.no;
    EXPECT_EQ(invStatus(*c, *inv).text, row.status) << row.no;
    EXPECT_EQ(invOutstanding(*c, *inv), Amount::of(row.outstanding)) << row.no;
    // Both dates are turned into distances from the pinned day, so their difference is the payment
    // term of 14 days. A date that yields no distance makes value() throw.
    EXPECT_EQ(daysTo(inv->due).value() - daysTo(inv->date).value(), 14);
  }
  // Both counters hold the last number given out. Numbering runs on over the new year: 0003 falls
  // in 2025 and 0004 in 2026.
  EXPECT_EQ(data.settings->invSeq, 4);
  EXPECT_EQ(data.settings->rctSeq, 4);
}

TEST_F(SamplePractice, ReceiptsInDateOrder) {
  struct Row {
    const char* ref;
    const char* no;
    int day;
    const char* method;
    const char* reference;
    double amount, wht;
  };
  // Amount and wht together settle an invoice: 1,326,500 + 53,000 = 1,379,500, the total of the
  // first one. The 400,000 leaves 406,250 of the third invoice's 806,250.
  const Row rows[] = {
      {"DW/2026/0001", "RCT/2025/0001", -180, "Bank transfer", "TRF/26/0418", 1326500, 53000},
      {"DW/2025/0041", "RCT/2025/0002", -150, "Cheque", "CHQ 004512", 1500000, 0},
      {"DW/2026/0001", "RCT/2025/0003", -90, "Bank transfer", "TRF/26/0712", 400000, 0},
      {"DW/2026/0005", "RCT/2026/0004", -70, "Bank transfer", "Retainer deposit", 500000, 0}};
  for (auto& row : rows) {
    const Case& c = byRef(row.ref);
    auto& ps = c.billing->payments;
    auto it = std::find_if(ps.begin(), ps.end(), [&](auto& p) { return p.receiptNo == row.no; });
    ASSERT_NE(it, ps.end()) << row.no;
    EXPECT_EQ(daysTo(it->date), row.day);
    EXPECT_EQ(it->method, row.method);
    EXPECT_EQ(it->ref, row.reference);
    EXPECT_DOUBLE_EQ(it->amount, row.amount);
    EXPECT_DOUBLE_EQ(it->wht, row.wht);
  }
  // The deposit is not tied to an invoice, which is why it shows up as credit in the case's
  // balance.
  EXPECT_FALSE(byRef("DW/2026/0005").billing->payments[0].invoiceId);
}

TEST_F(SamplePractice, CaseMoneyFigures) {
  struct Row {
    const char* ref;
    double unbilled, invoiced, received, balance, overdue;
    const char* listed;
  };
  // For the first case, 1,379,500 + 806,250 = 2,185,750 is invoiced, and less 1,779,500 received
  // leaves 406,250. Unbilled work is not part of the balance. The currency sign stands in a
  // literal of its own because the digits after it would otherwise be read as part of the hex
  // escape.
  const Row rows[] = {{"DW/2026/0001", 595000, 2185750, 1779500, 406250, 406250,
                       "\xE2\x82\xA6"
                       "406k"},
                      {"DW/2025/0041", 0, 1500000, 1500000, 0, 0, ""},
                      {"DW/2026/0002", 150000, 851250, 0, 851250, 851250,
                       "\xE2\x82\xA6"
                       "851k"},
                      {"DW/2026/0005", 1035000, 0, 500000, -500000, 0,
                       "\xE2\x82\xA6"
                       "500k"}};
  Amount unbilled, outstanding, overdue;
  for (auto& row : rows) {
    CaseMoney m = caseMoney(byRef(row.ref));
    EXPECT_EQ(m.unbilled, Amount::of(row.unbilled)) << row.ref;
    EXPECT_EQ(m.invoiced, Amount::of(row.invoiced)) << row.ref;
    EXPECT_EQ(m.received, Amount::of(row.received)) << row.ref;
    EXPECT_EQ(m.balance, Amount::of(row.balance)) << row.ref;
    EXPECT_EQ(m.overdue, Amount::of(row.overdue)) << row.ref;
    // An empty text means that there is no short figure to compare. The sign is dropped first, so
    // a balance of -500,000 is written as 500k.
    if (*row.listed) {
      EXPECT_EQ(NGNk(std::fabs(m.balance.toDouble())), row.listed);
    }
  }
  for (auto& c : data.cases) {
    CaseMoney m = caseMoney(c);
    unbilled += m.unbilled;
    // A credit counts as zero and does not offset what others owe: 406,250 + 851,250 = 1,257,500,
    // although another case is 500,000 in credit.
    outstanding += std::max(Amount(), m.balance);
    overdue += m.overdue;
  }
  EXPECT_EQ(unbilled, Amount::of(1780000));
  EXPECT_EQ(outstanding, Amount::of(1257500));
  EXPECT_EQ(overdue, Amount::of(1257500));
  EXPECT_FALSE(byRef("DW/2026/0003").billing);
}

TEST_F(SamplePractice, EarnersAreNamedFromTheSettings) {
  const auto& entries = byRef("DW/2026/0001").billing->entries;
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries[0].earner, earnerByRole(*data.settings, "Principal Partner")->name);
  // An entry may have no earner; this one also has zero hours.
  EXPECT_EQ(entries[2].earner, "");
  EXPECT_EQ(entries[2].hours, 0);
  EXPECT_EQ(byRef("DW/2026/0001").billing->arrangement,
            "Hourly rates, plus \xE2\x82\xA6"
            "150,000 per court appearance");
}

TEST(SampleBilling, AMissingCaseIsSkippedAndNumbersStillStartAtOne) {
  PinnedClock clock{localNoon("2026-08-01")};
  PracticeData d = seed();
  // Removed before the billing is seeded, so the seeding has to pass over a case it would normally
  // fill.
  d.cases.erase(d.cases.begin());  // DW/2026/0001
  // The settings come before the billing, in the same order as in samplePractice().
  settings(d);
  seedBilling(d);
  std::vector<std::string> invoiceNos, receiptNos;
  for (auto& c : d.cases)
    if (c.billing) {
      for (auto& inv : c.billing->invoices) invoiceNos.push_back(inv.no);
      for (auto& p : c.billing->payments) receiptNos.push_back(p.receiptNo);
    }
  // Numbers were gathered case by case, which need not be their order of issue, so both lists are
  // sorted before comparing.
  std::sort(invoiceNos.begin(), invoiceNos.end());
  std::sort(receiptNos.begin(), receiptNos.end());
  // The removed case held two of the four invoices and two of the four receipts. The remaining two
  // of each are numbered 1 and 2 without gaps, and from August the history stays within one year.
  EXPECT_EQ(invoiceNos, (std::vector<std::string>{"INV/2026/0001", "INV/2026/0002"}));
  EXPECT_EQ(receiptNos, (std::vector<std::string>{"RCT/2026/0001", "RCT/2026/0002"}));
}

TEST_F(SamplePractice, MoneyFiguresOfTheSampleCases) {
  struct Row {
    const char* ref;
    const char* figure;
  };
  // The rows cover each wording: money owed, a zero balance after billing, a negative balance
  // shown as credit without its sign, and a case with no billing at all.
  for (auto row : {Row{"DW/2026/0001",
                       "Owes \xE2\x82\xA6"
                       "406k"},
                   Row{"DW/2025/0041", "Paid up"},
                   Row{"DW/2026/0002",
                       "Owes \xE2\x82\xA6"
                       "851k"},
                   Row{"DW/2026/0005",
                       "In credit \xE2\x82\xA6"
                       "500k"},
                   Row{"DW/2026/0003", "No billing yet"}})
    EXPECT_EQ(moneyFigure(byRef(row.ref)), row.figure) << row.ref;
}

}  // namespace
}  // namespace dw
