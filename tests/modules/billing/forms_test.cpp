// The checks of the billing forms: each message in its order, and what a
// form that passes them hands on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "billing/firm_settings.h"
#include "billing/ledger_rules.h"
#include "billing/money.h"
#include "modules/billing/entry_form.h"
#include "modules/billing/invoice_form.h"
#include "modules/billing/payment_form.h"
#include "modules/billing/settings_form.h"
#include "test_clock.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

// Builds a request as the forms receive it, by writing the fields as JSON text and parsing that.
// The fields are taken by value, so adding the action leaves the caller's row as it was for the
// failure messages.
Request request(Json fields) {
  fields["action"] = "test";
  return *Request::parse(fields.dump());
}

constexpr const char* kHoursMessage =
    "Enter the hours as a number, such as 1.5, and the hourly rate in naira.";
constexpr const char* kAmountMessage = "Enter the amount in naira, such as 150000.";

TEST(EntryForm, ChecksInOrder) {
  FirmSettings s = defaultSettings();
  struct Row {
    // A braced list of pairs that each begin with a string is read by nlohmann::json as an object,
    // which is why the rows below can be written without naming the type.
    Json fields;
    std::string message;
  };
  // Rows with two faults fix the order of the checks: a blank description is reported before the
  // amount "abc". The limit applies to the value, as in 10 hours at 1e11, and to the rate itself,
  // as 0.001 hours at 1e12 is worth just 1e9. Hours of 1e7 get the hours message although their
  // value is small.
  const Row rows[] = {
      {{{"kind", "time"}, {"date", ""}, {"desc", "Drafting"}, {"hours", "1"}, {"rate", "1"}},
       "Enter a date and a description."},
      {{{"kind", "time"}, {"date", "2026-02-30"}, {"desc", "Drafting"}, {"hours", "1"}},
       "Enter a date and a description."},
      {{{"kind", "fee"}, {"date", "2026-06-01"}, {"desc", " \t "}, {"amount", "abc"}},
       "Enter a date and a description."},
      {{{"kind", "time"},
        {"date", "2026-06-01"},
        {"desc", "Drafting"},
        {"hours", "0.0"},
        {"rate", "75000"}},
       kHoursMessage},
      {{{"kind", "time"},
        {"date", "2026-06-01"},
        {"desc", "Drafting"},
        {"hours", "abc"},
        {"rate", "75000"}},
       kHoursMessage},
      {{{"kind", "time"},
        {"date", "2026-06-01"},
        {"desc", "Drafting"},
        {"hours", "1"},
        {"rate", "-1"}},
       kHoursMessage},
      {{{"kind", "time"},
        {"date", "2026-06-01"},
        {"desc", "Drafting"},
        {"hours", "1e7"},
        {"rate", "1"}},
       kHoursMessage},
      {{{"kind", "time"},
        {"date", "2026-06-01"},
        {"desc", "Drafting"},
        {"hours", "10"},
        {"rate", "1e11"}},
       std::string(kTooLarge)},
      {{{"kind", "time"},
        {"date", "2026-06-01"},
        {"desc", "Drafting"},
        {"hours", "0.001"},
        {"rate", "1e12"}},
       std::string(kTooLarge)},
      {{{"kind", "fee"}, {"date", "2026-06-01"}, {"desc", "Appearance"}, {"amount", ""}},
       kAmountMessage},
      {{{"kind", "fee"}, {"date", "2026-06-01"}, {"desc", "Appearance"}, {"amount", "0"}},
       kAmountMessage},
      {{{"kind", "disb"}, {"date", "2026-06-01"}, {"desc", "Filing"}, {"amount", "-5"}},
       kAmountMessage},
      {{{"kind", "disb"},
        {"date", "2026-06-01"},
        {"desc", "Filing"},
        {"amount", "1,000,000,000,000"}},
       std::string(kTooLarge)},
      // A trillion once rounded to the kobo, as it would be recorded.
      {{{"kind", "disb"},
        {"date", "2026-06-01"},
        {"desc", "Filing"},
        {"amount", "999999999999.995"}},
       std::string(kTooLarge)},
  };
  for (auto& row : rows) {
    Result<LedgerEntry> e = readEntry(s, request(row.fields));
    EXPECT_FALSE(e) << row.fields;
    EXPECT_EQ(e.message(), row.message) << row.fields;
  }
}

TEST(EntryForm, WhatPassesIsStoredAsRead) {
  FirmSettings s = defaultSettings();
  // The naira sign, the commas and the blanks around the description are all accepted and removed.
  // The earner is sent as a position in the settings' list, counted from 0, and stored as a name.
  Result<LedgerEntry> fee = readEntry(s, request({{"kind", "fee"},
                                                  {"date", "2026-06-01"},
                                                  {"desc", "  Court appearance "},
                                                  {"earner", "1"},
                                                  {"amount",
                                                   "\xE2\x82\xA6"
                                                   "150,000"}}));
  ASSERT_TRUE(fee) << fee.message();
  EXPECT_EQ(fee->desc, "Court appearance");
  EXPECT_EQ(fee->amount, 150000);
  EXPECT_EQ(fee->earner, s.earners[1].name);
  // No invoice means the entry is still to be billed.
  EXPECT_FALSE(fee->invoiceId);

  Result<LedgerEntry> time = readEntry(s, request({{"kind", "time"},
                                                   {"date", "2026-06-01"},
                                                   {"desc", "Drafting"},
                                                   {"earner", "0"},
                                                   {"hours", "1.333"},
                                                   {"rate", "0"}}));
  ASSERT_TRUE(time) << time.message();
  // Hours are kept as typed, not rounded to tenths. A rate of 0 is allowed for time, so the entry
  // is worth nothing yet still passes.
  EXPECT_EQ(time->hours, 1.333);
  EXPECT_EQ(time->rate, 0);
  EXPECT_TRUE(entryVal(*time).zero());

  // The largest amount that passes, one kobo under the limit. The earner sent with it is ignored,
  // because a disbursement is not anyone's work.
  Result<LedgerEntry> disb = readEntry(s, request({{"kind", "disb"},
                                                   {"date", "2026-06-01"},
                                                   {"desc", "Filing fees"},
                                                   {"earner", "0"},
                                                   {"amount", "999,999,999,999.99"}}));
  ASSERT_TRUE(disb) << disb.message();
  EXPECT_EQ(disb->earner, "");
}

TEST(EntryForm, ValueLineAndRateFollowTheTyping) {
  FirmSettings s = defaultSettings();
  EXPECT_EQ(valueLine("1.5", "75,000"),
            "Value: \xE2\x82\xA6"
            "112,500.00");
  // The line stays empty unless both numbers give a value, so a half-filled form shows no "Value"
  // of zero.
  EXPECT_EQ(valueLine("1.5", "0"), "");
  EXPECT_EQ(valueLine("", "75000"), "");
  // The rate comes back as plain digits, ready for the input field. A position past the end of the
  // list gives an empty text.
  EXPECT_EQ(earnerRate(s, request({{"earner", "2"}})), "40000");
  EXPECT_EQ(earnerRate(s, request({{"earner", "9"}})), "");
}

TEST(EntryForm, TimerHintAndDiscard) {
  FirmSettings s = defaultSettings();
  Case c;
  c.id = "c1";
  c.name = "A Ltd v. B Ltd";
  // A tenth of an hour is six minutes, so one minute is rounded up to 0.1. The time is filled in
  // and the button offers to discard it; without a timer result the same place says Cancel.
  std::string html = entryForm(s, c, "time", "2026-06-01", TimerResult{1, 5000}).str();
  EXPECT_THAT(html, HasSubstr("Timer stopped after 1 min, rounded up to 0.1 hours. Describe the "
                              "work to add it to the ledger."));
  EXPECT_THAT(html, HasSubstr("value=\"0.1\""));
  EXPECT_THAT(html, HasSubstr(">Discard time</button>"));
  EXPECT_THAT(html, HasSubstr("value=\"150000\""));  // the first fee earner's rate
  std::string plain = entryForm(s, c, "disb", "2026-06-01", std::nullopt).str();
  EXPECT_THAT(plain, HasSubstr("<h2>Add disbursement</h2>"));
  EXPECT_THAT(plain, HasSubstr("placeholder=\"E.g. Filing fees\""));
  EXPECT_THAT(plain, Not(HasSubstr("Fee earner")));
  EXPECT_THAT(plain, HasSubstr(">Cancel</button>"));
}

// A case with one unbilled fee of 150,000 and one unbilled disbursement of 15,000, on a pinned
// day.
class InvoiceForm : public ::testing::Test {
 protected:
  PinnedClock clock{localNoon("2026-06-15")};
  Case c;
  void SetUp() override {
    c.id = "c1";
    for (auto [kind, amount] : {std::pair{"fee", 150000.0}, std::pair{"disb", 15000.0}}) {
      LedgerEntry e;
      // The ids become "fee-entry" and "disb-entry". The form's tick boxes are named "pick-"
      // followed by the id, hence "pick-fee-entry" in the requests.
      e.id = std::string(kind) + "-entry";
      e.date = "2026-06-01";
      e.kind = kind;
      e.desc = "work";
      e.amount = amount;
      // bill() gives access to the case's billing, which the tests afterwards reach directly
      // through c.billing.
      bill(c).entries.push_back(e);
    }
  }
};

TEST_F(InvoiceForm, ChecksAndTerms) {
  struct Row {
    Json fields;
    std::string message;
    std::string due;
  };
  // The ticks are checked first, then the date, then the terms. Terms are rounded to whole days,
  // so 14.5 becomes 15 and 15 June gives 30 June. Negative or empty terms make the invoice due on
  // its own date, and 14 days from 25 December run into the next year.
  const Row rows[] = {
      {{{"date", "2026-06-15"}, {"terms", "14"}}, "Tick at least one item to bill.", ""},
      {{{"pick-fee-entry", "true"}, {"date", ""}}, "Enter the invoice date.", ""},
      {{{"pick-fee-entry", "true"}, {"date", "2026-13-01"}}, "Enter the invoice date.", ""},
      {{{"pick-fee-entry", "true"}, {"date", "2026-06-15"}, {"terms", "40000"}}, kTermsTooLong, ""},
      {{{"pick-fee-entry", "true"}, {"date", "2026-06-15"}, {"terms", "14.5"}}, "", "2026-06-30"},
      {{{"pick-fee-entry", "true"}, {"date", "2026-06-15"}, {"terms", "-3"}}, "", "2026-06-15"},
      {{{"pick-fee-entry", "true"}, {"date", "2026-06-15"}, {"terms", ""}}, "", "2026-06-15"},
      {{{"pick-fee-entry", "true"}, {"date", "2026-12-25"}, {"terms", "14"}}, "", "2027-01-08"},
  };
  for (auto& row : rows) {
    Result<InvoiceOrder> order = readInvoice(c, request(row.fields));
    // An order that passes has an empty message, so this one comparison serves both kinds of row.
    EXPECT_EQ(order.message(), row.message) << row.fields;
    if (order) {
      EXPECT_EQ(order->due, row.due) << row.fields;
      // The disbursement was not ticked and must stay out of the order.
      EXPECT_EQ(order->entryIds, std::vector<std::string>{"fee-entry"});
    }
  }
}

TEST_F(InvoiceForm, OnlyEntriesUnbilledNowCanBeChosen) {
  // Stands for a page that was opened before the entry was billed elsewhere. The tick is still
  // sent but no longer counts, which leaves nothing chosen; otherwise the fee would be billed
  // twice.
  c.billing->entries[0].invoiceId = "earlier";
  Result<InvoiceOrder> order =
      readInvoice(c, request({{"pick-fee-entry", "true"}, {"date", "2026-06-15"}}));
  EXPECT_EQ(order.message(), "Tick at least one item to bill.");
}

TEST_F(InvoiceForm, TilesFollowTheTicks) {
  FirmSettings s = defaultSettings();
  // VAT is charged on the fee alone: 7.5% of 150,000 is 11,250. The total is 150,000 plus 15,000
  // plus 11,250, or 176,250.
  std::string both =
      invoiceTiles(
          s, c, request({{"pick-fee-entry", "true"}, {"pick-disb-entry", "true"}, {"vat", "true"}}))
          .str();
  EXPECT_THAT(both, HasSubstr("\xE2\x82\xA6"
                              "11,250.00"));  // VAT on 150,000
  EXPECT_THAT(both, HasSubstr("\xE2\x82\xA6"
                              "176,250.00"));  // the total
  // A box that is not ticked is simply absent from the request, so leaving out "vat" means no VAT,
  // and leaving out the disbursement drops it from the total.
  std::string noVat = invoiceTiles(s, c, request({{"pick-fee-entry", "true"}})).str();
  EXPECT_THAT(noVat, Not(HasSubstr("11,250.00")));
  EXPECT_THAT(noVat, HasSubstr("\xE2\x82\xA6"
                               "150,000.00"));
}

// An invoice of 806,250 with 400,000 paid, as the sample's third.
class PaymentForm : public ::testing::Test {
 protected:
  Case c;
  void SetUp() override {
    Invoice inv;
    inv.id = "i3";
    inv.no = "INV/2026/0003";
    inv.total = 806250;
    bill(c).invoices.push_back(inv);
    Payment p;
    p.amount = 400000;
    p.invoiceId = "i3";
    bill(c).payments.push_back(p);
  }
  // Starts from a payment that lacks just its amount and lets the given fields replace or extend
  // it, so each row shows no more than what it is about.
  Result<Payment> pay(Json fields) {
    Json base = {{"for", "i3"}, {"date", "2026-06-15"}, {"method", "Bank transfer"}};
    base.update(fields);
    return readPayment(c, request(base));
  }
};

TEST_F(PaymentForm, ChecksInOrder) {
  // Outstanding is 806,250 less 400,000. The message names both the figure and the invoice, and
  // says what to do with the extra.
  const std::string more =
      "That is more than the \xE2\x82\xA6"
      "406,250.00 outstanding on "
      "INV/2026/0003. Record the extra as a separate deposit on account.";
  struct Row {
    Json fields;
    std::string message;
  };
  // Amounts are judged after rounding: 0.004 becomes 0.00 and is refused as missing, and
  // 999,999,999,999.995 becomes a trillion. Tax counts towards the invoice, so 406,250.00 with
  // 0.51 withheld is too much, just as 406,250.51 in cash is. 2026 is not a leap year, so 29
  // February is no date.
  const Row rows[] = {
      {{{"for", "nothing"}, {"amount", "1"}},
       "Choose an invoice of this case, or a deposit on account."},
      {{{"method", "Barter"}, {"amount", "1"}}, "Choose how the payment was made."},
      {{{"amount", ""}}, "Enter the amount received in naira."},
      {{{"amount", "-5"}}, "Enter the amount received in naira."},
      {{{"amount", "0.004"}}, "Enter the amount received in naira."},
      {{{"amount", "100"}, {"wht", "-1"}}, "Withholding tax cannot be negative."},
      {{{"for", "deposit"}, {"amount", "1e12"}}, std::string(kTooLarge)},
      {{{"for", "deposit"}, {"amount", "999,999,999,999.995"}}, std::string(kTooLarge)},
      {{{"amount", "100"}, {"date", ""}}, "Enter the date the payment was received."},
      {{{"amount", "100"}, {"date", "2026-02-29"}}, "Enter the date the payment was received."},
      {{{"amount", "406,250.00"}, {"wht", "0.51"}}, more},
      {{{"amount", "406250.51"}}, more},
  };
  for (auto& row : rows) {
    Result<Payment> p = pay(row.fields);
    EXPECT_FALSE(p) << row.fields;
    EXPECT_EQ(p.message(), row.message) << row.fields;
  }
}

TEST_F(PaymentForm, WhatPassesIsRoundedToTheKobo) {
  // Together 406,250.50, exactly half a naira over, which is still let through; the rows above
  // show that one kobo more is not.
  Result<Payment> settles = pay({{"amount", "406,250.00"}, {"wht", "0.50"}, {"ref", " TRF 1 "}});
  ASSERT_TRUE(settles) << settles.message();
  EXPECT_EQ(settles->amount, 406250);
  EXPECT_EQ(settles->wht, 0.5);
  EXPECT_EQ(settles->ref, "TRF 1");
  EXPECT_EQ(*settles->invoiceId, "i3");

  // Half a kobo is rounded up, to 100,000.01. Tax that is not a number counts as 0 and does not
  // stop the payment, unlike a negative one.
  Result<Payment> deposit = pay({{"for", "deposit"}, {"amount", "100000.005"}, {"wht", "abc"}});
  ASSERT_TRUE(deposit) << deposit.message();
  EXPECT_EQ(deposit->amount, 100000.01);
  EXPECT_EQ(deposit->wht, 0);
  EXPECT_FALSE(deposit->invoiceId);
}

TEST_F(PaymentForm, ChoicesOmitInvoicesWithHalfANairaOrLessOutstanding) {
  // Leaves 806,250 less 806,249.50, or exactly 0.50, which counts as settled.
  c.billing->payments[0].amount = 806249.50;
  EXPECT_TRUE(openInvoices(c).empty());
  // The form is asked to preselect i3, but that invoice is no longer open, so the choice falls to
  // the deposit.
  std::string html = paymentForm(c, "i3", "2026-06-15").str();
  EXPECT_THAT(html, Not(HasSubstr("Invoice INV/2026/0003")));
  EXPECT_THAT(html, HasSubstr("<option value=\"deposit\" selected>"));

  c.billing->payments[0].amount = 400000;
  // With no invoice asked for, the open one is selected and its balance filled in, without commas
  // as the field holds a plain number.
  html = paymentForm(c, "", "2026-06-15").str();
  EXPECT_THAT(html, HasSubstr("<option value=\"i3\" selected>Invoice INV/2026/0003: \xE2\x82\xA6"
                              "406,250.00 outstanding</option>"));
  EXPECT_THAT(html, HasSubstr("value=\"406250.00\""));
  // A deposit has no expected sum, so switching to it clears the amount.
  EXPECT_THAT(paymentAmountField(c, request({{"for", "deposit"}})).str(), HasSubstr("value=\"\""));
}

TEST(SettingsForm, CollectsAndChecks) {
  FirmSettings s = defaultSettings();
  s.invSeq = 4;
  // The second earner has no name and the third no usable rate, while "earners" tells how many
  // rows to read. The vat box is absent, which means it is off.
  Json fields = {{"firm", "  Adeola & Partners "},
                 {"vatRate", "abc"},
                 {"terms", "14.5"},
                 {"earners", "3"},
                 {"earner-name-0", " Ada "},
                 {"earner-rate-0", "150,000"},
                 {"earner-name-1", ""},
                 {"earner-name-2", "Obi"},
                 {"earner-rate-2", "x"}};
  collectSettings(s, request(fields));
  EXPECT_EQ(s.firm, "Adeola & Partners");
  // Collecting never refuses: a rate that is not a number becomes 0 and terms of 14.5 become 15.
  // What is unacceptable is left for checkSettings() to report.
  EXPECT_EQ(s.vatRate, 0);
  EXPECT_EQ(s.terms, 15);
  EXPECT_FALSE(s.vat);
  // The invoice counter is not a field of the form. Losing it here would make invoice numbers
  // start over.
  EXPECT_EQ(s.invSeq, 4);
  // The blank row is still there after collecting, so a form that is drawn again keeps it.
  ASSERT_EQ(s.earners.size(), 3u);
  // A passing check returns no message, and it also changes the settings by dropping earners
  // without a name. Obi thereby moves from the third place to the second, so positions from before
  // the check no longer hold.
  EXPECT_EQ(checkSettings(s, request(fields)), std::nullopt);
  ASSERT_EQ(s.earners.size(), 2u);
  EXPECT_EQ(s.earners[0].name, "Ada");
  EXPECT_EQ(s.earners[0].rate, 150000);
  EXPECT_EQ(s.earners[1].rate, 0);

  struct Row {
    Json fields;
    const char* message;
  };
  for (auto& row :
       {Row{{{"firm", " "}, {"earners", "1"}, {"earner-name-0", "Ada"}},
            "Enter the firm name. It appears on every invoice."},
        Row{{{"firm", "F"}, {"earners", "1"}, {"earner-name-0", "  "}},
            "Add at least one fee earner so time can be logged."},
        Row{{{"firm", "F"}, {"earners", "1"}, {"earner-name-0", "Ada"}, {"terms", "1e9"}},
            kTermsTooLong}}) {
    // Fresh defaults for each row, since collecting and checking both change the settings. The
    // second row's earner is named with blanks alone, which counts as no name and leaves the list
    // empty.
    FirmSettings t = defaultSettings();
    collectSettings(t, request(row.fields));
    EXPECT_EQ(checkSettings(t, request(row.fields)), row.message) << row.fields;
  }
}

}  // namespace
}  // namespace dw
