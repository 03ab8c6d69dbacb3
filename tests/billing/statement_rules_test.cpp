/*
 * Checks the statement of account built for one client from the invoices and payments of all that
 * client's cases. Invoices become debits, payments become credits, and tax withheld becomes a
 * credit row of its own. The rows are put in date order and carry a running balance, and a period
 * limits which are shown while earlier ones go into the opening balance. The tests share one small
 * set of cases whose dates and amounts can be followed by hand.
 */
#include "billing/statement_rules.h"

#include <gtest/gtest.h>

#include "amount_print.h"

namespace dw {
namespace {

Invoice invoice(std::string id, std::string no, std::string date, double total) {
  Invoice inv;
  inv.id = std::move(id);
  inv.no = std::move(no);
  inv.date = std::move(date);
  inv.total = total;
  return inv;
}

// Passing nullopt as the invoice id makes a payment on account. The wht given here is what yields
// a second credit row on the statement.
Payment payment(std::string no, std::string date, double amount, double wht,
                std::optional<std::string> invoiceId, std::string method = "Bank transfer") {
  Payment p;
  p.receiptNo = std::move(no);
  p.date = std::move(date);
  p.amount = amount;
  p.wht = wht;
  p.invoiceId = std::move(invoiceId);
  p.method = std::move(method);
  return p;
}

// Two matters of one client, and one of another.
class StatementRules : public ::testing::Test {
 protected:
  PracticeData data;
  // Each case is filled before the next is added, so no reference is used after data.cases has
  // grown. The first case holds invoices 0001 and 0003 and the second 0002, so rows in the right
  // order have to be merged across cases.
  void SetUp() override {
    Case& a = data.cases.emplace_back();
    a.name = "Ade v. Bode";
    a.client = "Ade Ltd";
    a.billing = CaseBilling{};
    a.billing->invoices = {invoice("i1", "INV/2026/0001", "2026-02-01", 1000),
                           invoice("i2", "INV/2026/0003", "2026-03-01", 300)};
    a.billing->payments = {payment("RCT/2026/0001", "2026-02-10", 950, 50, "i1"),
                           payment("RCT/2026/0003", "2026-03-01", 100, 0, std::nullopt, "POS")};
    Case& b = data.cases.emplace_back();
    b.name = "Ade v. Chike";
    b.client = "Ade Ltd";
    b.billing = CaseBilling{};
    b.billing->invoices = {invoice("i3", "INV/2026/0002", "2026-03-01", 500)};
    // This payment names an invoice that does not exist, and the statement must show it as on
    // account instead of dropping it.
    b.billing->payments = {payment("RCT/2026/0002", "2026-02-20", 200, 0, "gone")};
    // Differs from the client above only in letter case, and so counts as another client.
    Case& other = data.cases.emplace_back();
    other.client = "ade ltd";
  }
};

TEST_F(StatementRules, RowsInDateOrderWithTheLargerDebitFirst) {
  Statement s = statement(data, "Ade Ltd", "", "");
  EXPECT_EQ(s.matters.size(), 2u);
  struct Want {
    const char* date;
    const char* ref;
    const char* details;
    double debit, credit, balance;
  };
  // The balance runs 1000, 50, 0, -200, 300, 600, 500. On 1 March the 500 invoice of the second
  // case precedes the 300 of the first, and the payment of that day follows both debits. The
  // payment method is put in lower case within the sentence, so "POS" reads "pos".
  const Want want[] = {
      {"2026-02-01", "INV/2026/0001", "Invoice", 1000, 0, 1000},
      {"2026-02-10", "RCT/2026/0001", "Payment by bank transfer, against INV/2026/0001", 0, 950,
       50},
      {"2026-02-10", "RCT/2026/0001", "Withholding tax deducted", 0, 50, 0},
      {"2026-02-20", "RCT/2026/0002", "Payment by bank transfer, on account", 0, 200, -200},
      {"2026-03-01", "INV/2026/0002", "Invoice", 500, 0, 300},
      {"2026-03-01", "INV/2026/0003", "Invoice", 300, 0, 600},
      {"2026-03-01", "RCT/2026/0003", "Payment by pos, on account", 0, 100, 500},
  };
  ASSERT_EQ(s.rows.size(), std::size(want));
  for (size_t i = 0; i < s.rows.size(); ++i) {
    const StatementRow& r = s.rows[i];
    EXPECT_EQ(r.date, want[i].date) << i;
    EXPECT_EQ(r.reference, want[i].ref) << i;
    EXPECT_EQ(r.details, want[i].details) << i;
    EXPECT_EQ(r.debit, Amount::of(want[i].debit)) << i;
    EXPECT_EQ(r.credit, Amount::of(want[i].credit)) << i;
    EXPECT_EQ(r.balance, Amount::of(want[i].balance)) << i;
  }
  // With no start date nothing comes before the period, so it opens at zero and closes at debits
  // less credits, 1800 - 1300 = 500.
  EXPECT_EQ(s.opening, Amount());
  EXPECT_EQ(s.debits, Amount::of(1800));
  EXPECT_EQ(s.credits, Amount::of(1300));
  EXPECT_EQ(s.closing, Amount::of(500));
}

TEST_F(StatementRules, PeriodsOpenAndClose) {
  struct Row {
    const char* from;
    const char* to;
    double opening, closing;
    size_t rows;
  };
  // The opening balance sums what is dated before the start, and the end day itself is included:
  // up to 10 February there are three rows. From 1 March the opening is 1000 - 1000 - 200 = -200,
  // and a period that ends before it starts has no rows and closes as it opened.
  for (auto row : {
           Row{"2026-02-15", "", 0, 500, 4},
           Row{"2026-02-11", "2026-02-28", 0, -200, 1},
           Row{"2026-03-02", "", 500, 500, 0},              // after every transaction
           Row{"2026-03-01", "2026-02-01", -200, -200, 0},  // to before from
           Row{"", "2026-02-10", 0, 0, 3},
           Row{"", "2026-01-31", 0, 0, 0},
       }) {
    Statement s = statement(data, "Ade Ltd", row.from, row.to);
    EXPECT_EQ(s.opening, Amount::of(row.opening)) << row.from << ".." << row.to;
    EXPECT_EQ(s.closing, Amount::of(row.closing)) << row.from << ".." << row.to;
    EXPECT_EQ(s.rows.size(), row.rows) << row.from << ".." << row.to;
  }
}

TEST_F(StatementRules, ClientsAreDistinctInCharacterCodeOrder) {
  data.cases.emplace_back().client = "Zed";
  data.cases.emplace_back().client = "";
  // Capitals sort before small letters, so "Zed" precedes "ade ltd". Ade Ltd has two cases but is
  // listed once, and the empty client is left out.
  EXPECT_EQ(clientList(data), (std::vector<std::string>{"Ade Ltd", "Zed", "ade ltd"}));
  EXPECT_TRUE(statement(data, "Nobody", "", "").rows.empty());
}

}  // namespace
}  // namespace dw
