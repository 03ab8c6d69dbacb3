// Billing through App as the page uses it: the module, the forms and what
// they save, the documents they open, the timer and the firm settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "billing/ledger_rules.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BillingApp : public AppFixture {
 protected:
  std::string greenfield;  // DW/2026/0001

  // Each test starts signed in with Billing showing, and with the id of the case it mostly works
  // on looked up by its reference.
  void SetUp() override {
    AppFixture::SetUp();
    signIn();
    greenfield = idOfRef("DW/2026/0001");
    call({{"action", "mod"}, {"value", "billing"}});
  }
  // Returns a reference into last, which every call overwrites. A Case, or a pointer from
  // unbilled, is therefore good only until the next savedCase; copy out what is needed longer. The
  // id has to belong to a saved case.
  const Case& savedCase(const std::string& id) {
    last = saved();
    return *last.find(id);
  }
  // Nothing reached the disk since `writes`.
  void unsaved(int writes) {
    // Flushes first, so that a save still waiting is counted. Callers flush before they take their
    // own count, for the same reason.
    app->flush();
    EXPECT_EQ(files.writes, writes);
  }
  PracticeData last;
};

TEST_F(BillingApp, TheModuleShowsTheMoneyOnTheListAndThePortal) {
  // SetUp has already switched to Billing; the request is repeated to get a reply that can be
  // examined.
  Json reply = call({{"action", "mod"}, {"value", "billing"}});
  EXPECT_THAT(reply["set"]["top"].get<std::string>(),
              HasSubstr("data-value=\"billing\" aria-pressed=\"true\">Billing</button>"));
  // The literal is split after the naira sign because a hex escape takes in every hex digit that
  // follows, and "406" would become part of it. The list shortens the 406,250 owed to 406k.
  EXPECT_THAT(reply["set"]["list-body"].get<std::string>(), HasSubstr("Owes \xE2\x82\xA6"
                                                                      "406k"));
  EXPECT_THAT(reply["set"]["main"].get<std::string>(), HasSubstr("Billing &amp; accounts"));
  EXPECT_EQ(reply["detail"], true);
}

TEST_F(BillingApp, TheWorkspaceButtonOpensTheCaseLedger) {
  call({{"action", "mod"}, {"value", "tracker"}});
  call({{"action", "open"}, {"id", greenfield}});
  // No id is sent: the ledger is that of the case open in the workspace.
  Json reply = call({{"action", "openBilling"}});
  EXPECT_THAT(reply["set"]["main"].get<std::string>(),
              HasSubstr("Case ledger \xC2\xB7 <span class=\"mono\">DW/2026/0001</span>"));
  EXPECT_EQ(reply["detail"], true);
  // Opening another case from the list while Billing shows keeps to ledgers.
  call({{"action", "btab"}, {"value", "payments"}});
  std::string other = call({{"action", "open"}, {"id", idOfRef("DW/2026/0002")}})["set"]["main"];
  EXPECT_THAT(other, HasSubstr("Case ledger \xC2\xB7 <span class=\"mono\">DW/2026/0002</span>"));
  // So does choosing the open case again from the firm overview.
  call({{"action", "btab"}, {"value", "overview"}});
  std::string again = call({{"action", "open"}, {"id", idOfRef("DW/2026/0002")}})["set"]["main"];
  EXPECT_THAT(again, HasSubstr("Case ledger \xC2\xB7 <span class=\"mono\">DW/2026/0002</span>"));
}

TEST_F(BillingApp, LoggingTimeSavesAndConfirms) {
  Json form = call({{"action", "entryForm"}, {"id", greenfield}, {"kind", "time"}});
  EXPECT_THAT(form["modal"].get<std::string>(), HasSubstr("<h2>Log time</h2>"));
  // The value is worked out as the user types, 1.5 x 75,000 = 112,500, and nothing is saved by it.
  Json value = call({{"action", "entryValue"}, {"hours", "1.5"}, {"rate", "75000"}});
  EXPECT_EQ(value["text"]["entry-value"],
            "Value: \xE2\x82\xA6"
            "112,500.00");

  app->flush();
  int writes = files.writes;
  // Everything but the hours is valid, so the error can only come from them. The reply neither
  // closes the form nor redraws a part, which would throw away what was typed.
  Json refused = call({{"action", "addEntry"},
                       {"id", greenfield},
                       {"kind", "time"},
                       {"date", "2026-12-15"},
                       {"desc", "Drafting"},
                       {"hours", "abc"},
                       {"rate", "75000"}});
  EXPECT_EQ(refused["text"]["entry-err"],
            "Enter the hours as a number, such as 1.5, and the hourly rate in naira.");
  EXPECT_FALSE(refused.contains("closeModal"));
  EXPECT_FALSE(refused.contains("set"));
  unsaved(writes);

  // Dates are typed day first, whatever the browser's locale.
  Json added = call({{"action", "addEntry"},
                     {"id", greenfield},
                     {"kind", "time"},
                     {"date", "03/12/2026"},
                     {"desc", " Drafting "},
                     {"earner", "1"},
                     {"hours", "1.5"},
                     {"rate", "75,000"}});
  EXPECT_EQ(added["toast"],
            "Added \xE2\x82\xA6"
            "112,500.00 to the ledger");
  EXPECT_EQ(added["closeModal"], true);
  EXPECT_TRUE(added["set"].contains("list-body"));
  // Lies in last, as do the settings read below, so entry and earner come from the same saved
  // practice.
  const LedgerEntry& e = savedCase(greenfield).billing->entries.back();
  // Typed as 03/12/2026 and read as 3 December. Read month first it would be 12 March.
  EXPECT_EQ(e.date, "2026-12-03");
  EXPECT_EQ(e.desc, "Drafting");
  EXPECT_EQ(e.hours, 1.5);
  EXPECT_EQ(e.rate, 75000);
  // The form sends the earner's place in the list, counted from 0, so "1" is the second one. The
  // entry keeps the name and not the place.
  EXPECT_EQ(e.earner, last.settings->earners[1].name);
}

TEST_F(BillingApp, AnInvoiceIsNumberedAndOpensInTheViewer) {
  app->flush();
  int writes = files.writes;
  Json none = call({{"action", "createInvoice"}, {"id", greenfield}, {"date", "2026-12-15"}});
  EXPECT_EQ(none["text"]["inv-err"], "Tick at least one item to bill.");
  unsaved(writes);
  // A refused invoice uses up no number. The count stays at 4, and the invoice made below becomes
  // 0005.
  EXPECT_EQ(saved().settings->invSeq, 4);

  Json request = {{"action", "createInvoice"},
                  {"id", greenfield},
                  {"date", "2026-12-15"},
                  {"terms", "14"},
                  {"vat", "true"}};
  // The form sends one "pick-" field for each ticked item. This ticks every unbilled one, which is
  // why none is left afterwards.
  for (auto* e : unbilled(savedCase(greenfield))) request["pick-" + e->id] = "true";
  Json made = call(request);
  EXPECT_EQ(made["toast"], "Invoice INV/2026/0005 created");
  EXPECT_EQ(made["doc"]["title"], "Invoice INV/2026/0005");
  EXPECT_EQ(made["doc"]["single"]["headLeft"], "Kestrel & Co.");
  // The terms are days from the invoice date: 15 December plus 14 is 29 December.
  EXPECT_THAT(made["doc"]["html"].get<std::string>(),
              HasSubstr("<b>Due</b> <span class=\"fd-nw\">29 Dec 2026</span>"));
  const Case& c = savedCase(greenfield);
  EXPECT_TRUE(unbilled(c).empty());
  // The items come to 595,000, but VAT applies only to the 570,000 of fees: 7.5% of that is
  // 42,750, for a total of 637,750.
  EXPECT_EQ(c.billing->invoices.back().total, 595000 + 42750);  // VAT on 570,000 of fees
}

TEST_F(BillingApp, APartPaymentWithWithholdingTaxIssuesAReceipt) {
  const Case& c = savedCase(greenfield);
  // Copied as a string because the later savedCase replaces the practice that c refers to.
  std::string invoiceId = c.billing->invoices[1].id;  // 406,250 outstanding
  Json form = call({{"action", "paymentForm"}, {"id", greenfield}, {"invoice", invoiceId}});
  EXPECT_THAT(form["modal"].get<std::string>(), HasSubstr("value=\"406250.00\""));

  app->flush();
  int writes = files.writes;
  // The cheque alone would settle the invoice exactly. With 1 naira of withholding tax the two
  // come to 406,251, one more than is owed, so the tax has to count towards the limit.
  Json tooMuch = call({{"action", "recordPayment"},
                       {"id", greenfield},
                       {"for", invoiceId},
                       {"date", "2026-12-15"},
                       {"method", "Cheque"},
                       {"amount", "406,250"},
                       {"wht", "1"}});
  EXPECT_THAT(tooMuch["text"]["pay-err"].get<std::string>(), HasSubstr("is more than the"));
  unsaved(writes);

  // The invoice is credited with the cheque and the tax withheld, 210,000 in all, leaving 406,250
  // - 210,000 = 196,250. The receipt's sum in words covers only the 200,000 actually received.
  Json paid = call({{"action", "recordPayment"},
                    {"id", greenfield},
                    {"for", invoiceId},
                    {"date", "15 Dec 2026"},
                    {"method", "Cheque"},
                    {"amount", "200,000"},
                    {"wht", "10,000"},
                    {"ref", "CHQ 77"}});
  EXPECT_EQ(paid["toast"], "Payment recorded. Receipt RCT/2026/0005 issued");
  EXPECT_EQ(paid["doc"]["title"], "Receipt RCT/2026/0005");
  std::string receipt = paid["doc"]["html"];
  EXPECT_THAT(receipt, HasSubstr("The sum of <b>Two hundred thousand naira only</b>."));
  EXPECT_THAT(receipt, HasSubstr("Balance remaining on invoice</td><td class=\"fd-num\">"
                                 "\xE2\x82\xA6"
                                 "196,250.00"));
  const Payment& p = savedCase(greenfield).billing->payments.back();
  EXPECT_EQ(p.wht, 10000);
  EXPECT_EQ(p.ref, "CHQ 77");
  EXPECT_EQ(p.date, "2026-12-15");
}

TEST_F(BillingApp, OneTimerAcrossThePractice) {
  std::string other = idOfRef("DW/2026/0002");
  call({{"action", "openLedger"}, {"id", greenfield}});
  Json started = call({{"action", "timer"}, {"id", greenfield}});
  EXPECT_EQ(started["toast"], "Timer started");
  EXPECT_THAT(started["set"]["top"].get<std::string>(),
              HasSubstr("00:00:00</span> \xC2\xB7 Greenfield Properties Ltd</span>"));
  EXPECT_THAT(started["set"]["main"].get<std::string>(), HasSubstr("Stop timer and log"));
  EXPECT_EQ(saved().timer->caseId, greenfield);

  // Starting a timer on a second case is refused and does not move the one that runs, so no time
  // already counted is lost without a word.
  Json refused = call({{"action", "timer"}, {"id", other}});
  EXPECT_EQ(refused["toast"],
            "A timer is already running on Greenfield Properties Ltd v. Coastline Builders Ltd. "
            "Stop it first.");
  EXPECT_EQ(saved().timer->caseId, greenfield);

  // 61 minutes are 1.016 hours. Time is rounded up to the next tenth, so the form offers 1.1.
  pinClockForTests(localNoon("2026-12-15") + 61 * 60 * 1000);
  Json stopped = call({{"action", "stopTimer"}});
  std::string form = stopped["modal"];
  EXPECT_THAT(form, HasSubstr("Timer stopped after 1 hr 1 min, rounded up to 1.1 hours."));
  EXPECT_THAT(form, HasSubstr("name=\"hours\" inputmode=\"decimal\" required placeholder=\"1.5\" "
                              "value=\"1.1\""));
  // Its value shows before any field is touched: 1.1 h at the first earner's N150,000.
  EXPECT_THAT(form, HasSubstr("id=\"entry-value\" aria-live=\"polite\">Value: \xE2\x82\xA6"
                              "165,000.00</p>"));
  // Hours and value are already filled in, so the focus goes to the description, which the user
  // still has to give.
  EXPECT_EQ(stopped["focus"], "#entry-desc");
  EXPECT_THAT(stopped["set"]["top"].get<std::string>(),
              HasSubstr("<div class=\"timer-chip\" role=\"status\" hidden></div>"));
  // The timer ends as soon as it is stopped, before the form it opened has been saved.
  EXPECT_FALSE(saved().timer);
}

// The computer's clock was set back after the timer started.
TEST_F(BillingApp, ATimerStartedInTheFutureShowsNoTimeAndLogsTheLeast) {
  call({{"action", "timer"}, {"id", greenfield}});
  // Two hours before the start, so the elapsed time is negative. It shows as zero and is logged as
  // one minute, which rounds up to 0.1 hours.
  pinClockForTests(localNoon("2026-12-15") - 2 * 3600 * 1000);
  Json shown = call({{"action", "start"}});
  EXPECT_THAT(shown["set"]["top"].get<std::string>(), HasSubstr(">00:00:00</span>"));
  // The same action that starts a timer stops it when it is already running on that case.
  std::string form = call({{"action", "timer"}, {"id", greenfield}})["modal"];
  EXPECT_THAT(form, HasSubstr("Timer stopped after 1 min, rounded up to 0.1 hours."));
}

TEST_F(BillingApp, ATimerOnADeletedCaseIsDroppedWhenStopped) {
  call({{"action", "timer"}, {"id", greenfield}});
  // Deleting the case leaves its timer running, named "Case".
  EXPECT_THAT(call({{"action", "deleteCase"}, {"id", greenfield}})["set"]["top"].get<std::string>(),
              HasSubstr(" \xC2\xB7 Case</span>"));
  EXPECT_TRUE(saved().timer);
  // There is no case left to log the time to, so no form opens. The timer still has to go, or it
  // would block every other one.
  Json stopped = call({{"action", "stopTimer"}});
  EXPECT_FALSE(stopped.contains("modal"));
  EXPECT_FALSE(saved().timer);
}

TEST_F(BillingApp, SettingsRefusedChangeNothingAndSavedOnesReachTheNextDocument) {
  // A firm name of spaces alone counts as missing. The other fields are valid, so the same request
  // goes through once the name is changed.
  Json fields = {{"action", "saveSettings"},
                 {"firm", " "},
                 {"earners", "1"},
                 {"earner-name-0", "Ada"},
                 {"earner-rate-0", "1"}};
  app->flush();
  int writes = files.writes;
  Json refused = call(fields);
  EXPECT_EQ(refused["text"]["settings-err"], "Enter the firm name. It appears on every invoice.");
  unsaved(writes);
  // The settings still count as sample ones after the refusal. A successful save clears that mark,
  // and invoices then lose their sample notice.
  EXPECT_TRUE(saved().settings->sample);
  EXPECT_EQ(saved().settings->firm, "Kestrel & Co.");

  fields["firm"] = "Adeola <b>& Partners</b>";
  Json ok = call(fields);
  EXPECT_EQ(ok["toast"], "Settings saved");
  FirmSettings s = *saved().settings;
  EXPECT_FALSE(s.sample);
  EXPECT_EQ(s.firm, "Adeola <b>& Partners</b>");
  // The invoice count is not among the form's fields, so saving has to carry it over. Starting
  // again from zero would give out numbers already used.
  EXPECT_EQ(s.invSeq, 4);
  const Case& c = savedCase(greenfield);
  Json doc =
      call({{"action", "viewInvoice"}, {"id", greenfield}, {"invoice", c.billing->invoices[0].id}});
  // headLeft keeps the name as typed, while the same name inside the page's HTML is escaped, so
  // the markup in it shows as text.
  EXPECT_EQ(doc["doc"]["many"]["headLeft"], "Adeola <b>& Partners</b>");
  EXPECT_THAT(doc["doc"]["html"].get<std::string>(),
              HasSubstr("fd-firm-name\">Adeola &lt;b&gt;&amp; Partners&lt;/b&gt;</div>"));
  EXPECT_THAT(doc["doc"]["html"].get<std::string>(), Not(HasSubstr("fd-sample")));
}

TEST_F(BillingApp, FeeEarnerRowsAreADraftUntilSaved) {
  call({{"action", "btab"}, {"value", "settings"}});
  // The page sends its rows along, and the reply is drawn from those and not from the saved
  // settings: one row becomes two, although three earners are saved. Rows count from 0, so the new
  // one is earner-name-1.
  Json added = call({{"action", "addEarner"},
                     {"firm", "Kestrel & Co."},
                     {"earners", "1"},
                     {"earner-name-0", "Ada"}});
  EXPECT_THAT(added["set"]["main"].get<std::string>(), HasSubstr("name=\"earners\" value=\"2\""));
  EXPECT_EQ(added["focus"], "[name=earner-name-1]");
  EXPECT_EQ(saved().settings->earners.size(), 3u);
  // Takes one of the two rows sent away again. As with adding, the three saved earners stay until
  // the settings themselves are saved.
  Json removed = call({{"action", "removeEarner"},
                       {"index", "0"},
                       {"firm", "Kestrel & Co."},
                       {"earners", "2"},
                       {"earner-name-0", "Ada"}});
  EXPECT_THAT(removed["set"]["main"].get<std::string>(), HasSubstr("name=\"earners\" value=\"1\""));
  EXPECT_EQ(saved().settings->earners.size(), 3u);
}

TEST_F(BillingApp, StatementsAndEntriesRemoved) {
  Json nobody = call({{"action", "statement"}, {"client", ""}});
  EXPECT_EQ(nobody["toast"], "Add a client to a case first.");
  // Empty dates leave the period open. The balance is the 406,250 still owed on the invoice; the
  // items not yet billed are no part of it.
  Json stmt = call(
      {{"action", "statement"}, {"client", "Greenfield Properties Ltd"}, {"from", ""}, {"to", ""}});
  EXPECT_EQ(stmt["doc"]["title"], "Statement of account: Greenfield Properties Ltd");
  EXPECT_THAT(stmt["doc"]["html"].get<std::string>(),
              HasSubstr("<td class=\"fd-label\">Balance due</td><td class=\"fd-num\">\xE2\x82\xA6"
                        "406,250.00"));

  const LedgerEntry* e = unbilled(savedCase(greenfield)).front();
  // The id is copied because e points into last, which the next savedCase replaces.
  std::string entryId = e->id;
  Json ask = call({{"action", "confirmRemoveEntry"}, {"id", greenfield}, {"entry", entryId}});
  EXPECT_THAT(ask["modal"].get<std::string>(), HasSubstr("<h2>Remove this item?</h2>"));
  Json gone = call({{"action", "removeEntry"}, {"id", greenfield}, {"entry", entryId}});
  EXPECT_EQ(gone["toast"], "Item removed");
  // Four items were unbilled. The confirmation removed none of them, and the request after it
  // removed one.
  EXPECT_EQ(unbilled(savedCase(greenfield)).size(), 3u);
  std::string billedId = savedCase(greenfield).billing->entries[0].id;
  // An item already on an invoice cannot be removed, as the invoice's total would no longer match
  // its items.
  Json billed = call({{"action", "removeEntry"}, {"id", greenfield}, {"entry", billedId}});
  EXPECT_EQ(billed["error"], "That item is invoiced or removed already.");
  EXPECT_EQ(savedCase(greenfield).billing->entries.size(), 12u);
}

}  // namespace
}  // namespace dw
