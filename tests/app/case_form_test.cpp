// The case form and a case's lifecycle as a user drives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CaseForm : public AppFixture {
 protected:
  Json save(Json fields) {
    fields["action"] = "saveCase";
    return call(fields);
  }
};

TEST_F(CaseForm, ANewCaseTakesTheNextReferenceAndRecordsTheConflictCheck) {
  signIn();
  Json form = call({{"action", "newCase"}});
  std::string modal = form["modal"];
  EXPECT_THAT(modal, HasSubstr("<h2>New case</h2>"));
  EXPECT_THAT(modal, HasSubstr("Fill from a document."));
  EXPECT_THAT(modal, HasSubstr("placeholder=\"Assigned on save\""));
  Json fields = {{"name", "  Adewale Ojo v. Harbourview Estates Ltd "},
                 {"side", "plaintiff"},
                 {"client", "Adewale Ojo"},
                 {"next", "2027-01-20"},
                 {"reviewed", "on"}};
  Json tick = fields;  // the box ticked, as its change sends it
  tick["action"] = "ccInput";
  call(tick);
  Json reply = save(fields);
  EXPECT_EQ(reply["toast"], "Case created");
  EXPECT_TRUE(reply["closeModal"]);
  EXPECT_THAT(reply["set"]["main"].get<std::string>(),
              HasSubstr(">Adewale Ojo v. Harbourview Estates Ltd</h1>"));
  PracticeData data = saved();
  const Case& c = data.cases.back();
  EXPECT_EQ(c.ref, "DW/2026/0008");
  EXPECT_EQ(c.name, "Adewale Ojo v. Harbourview Estates Ltd");
  EXPECT_EQ(c.next, "2027-01-20");
  // Harbourview Estates Ltd is the client of sample case 6: a possible
  // conflict, confirmed above.
  EXPECT_EQ(*c.checks.find("pre-0")->note,
            "Conflict check run on 15 Dec 2026: 1 related case reviewed.");
  EXPECT_FALSE(c.checks.isDone("pre-0"));
}

TEST_F(CaseForm, RefusalsKeepTheFormAndIssueNoNumber) {
  signIn();
  call({{"action", "newCase"}});
  // A possible conflict not confirmed: refused, and no reference issued.
  Json conflict =
      save({{"name", "Tunde Bako v. Greenfield Properties Ltd"}, {"side", "plaintiff"}});
  EXPECT_EQ(conflict["text"]["cf-err"],
            "Review the possible conflicts above and tick the box to confirm before saving.");
  EXPECT_FALSE(conflict.contains("closeModal"));
  // A typed reference already in use, in another letter case.
  Json taken = save({{"name", "A v. B"}, {"ref", "dw/2026/0003"}});
  EXPECT_EQ(taken["text"]["cf-err"],
            "Another case already uses that reference. Choose a different one.");
  // A next court date not in the calendar, as a crafted request might send.
  Json impossible = save({{"name", "A v. B"}, {"next", "2027-02-31"}});
  EXPECT_EQ(impossible["text"]["cf-err"],
            "Enter a next court date that is in the calendar, or none.");
  // Confirmed (the box ticked, then saved): saved with the first number, 0008.
  call({{"action", "ccInput"},
        {"name", "Tunde Bako v. Greenfield Properties Ltd"},
        {"side", "plaintiff"},
        {"reviewed", "on"}});
  Json ok = save({{"name", "Tunde Bako v. Greenfield Properties Ltd"},
                  {"side", "plaintiff"},
                  {"reviewed", "on"}});
  EXPECT_EQ(ok["toast"], "Case created");
  EXPECT_EQ(saved().cases.back().ref, "DW/2026/0008");
}

TEST_F(CaseForm, AnIssuedNumberAlreadyTypedElsewhereIsSkippedOnTheNextTry) {
  signIn();
  call({{"action", "newCase"}});
  ASSERT_EQ(save({{"name", "Typed v. Ahead"}, {"ref", "DW/2026/0008"}})["toast"], "Case created");
  call({{"action", "newCase"}});
  EXPECT_EQ(save({{"name", "Next v. One"}})["text"]["cf-err"],
            "Another case already uses that reference. Choose a different one.");
  EXPECT_EQ(save({{"name", "Next v. One"}})["toast"], "Case created");
  EXPECT_EQ(saved().cases.back().ref, "DW/2026/0009");
}

TEST_F(CaseForm, TheConflictBoxFollowsTheFieldsAndKeepsItsTick) {
  signIn();
  call({{"action", "newCase"}});
  auto box = [&](Json fields) {
    fields["action"] = "ccInput";
    return call(fields)["set"]["cc-box"].get<std::string>();
  };
  EXPECT_THAT(box({{"name", "Greenfield"}}),
              HasSubstr("Enter the case name as \xE2\x80\x9C"
                        "Claimant v. Defendant\xE2\x80\x9D to check both parties against your 6 "
                        "existing cases."));
  EXPECT_THAT(box({{"name", "Nobody v. Nothing"}}), HasSubstr("Conflict check: no matches"));
  std::string high = box({{"name", "Tunde Bako v. Greenfield Properties Ltd"}, {"reviewed", "on"}});
  EXPECT_THAT(high, HasSubstr("Conflict check: 1 possible conflict"));
  EXPECT_THAT(high, HasSubstr("name=\"reviewed\" data-change=\"ccInput\" checked"));
  // A name with no "v." that would still be refused shows its findings and the tick box.
  std::string one = box({{"name", "Greenfield Properties Ltd"}, {"side", "defendant"}});
  EXPECT_THAT(one, HasSubstr("name=\"reviewed\""));
  std::string hostile = box({{"name", "<img src=x onerror=alert(1)> v. Greenfield Properties"}});
  EXPECT_THAT(hostile, Not(HasSubstr("<img")));
}

// A tick given for one pair of parties does not pass a conflict typed after.
TEST_F(CaseForm, RetypingAPartyClearsTheReviewedTick) {
  signIn();
  call({{"action", "newCase"}});
  auto box = [&](Json fields) {
    fields["action"] = "ccInput";
    return call(fields)["set"]["cc-box"].get<std::string>();
  };
  const std::string ticked = "name=\"reviewed\" data-change=\"ccInput\" checked";
  EXPECT_THAT(box({{"name", "Tunde Bako v. Greenfield Properties Ltd"}, {"reviewed", "on"}}),
              HasSubstr(ticked));
  // Still ticked while the parties stay as they were.
  EXPECT_THAT(box({{"name", "Tunde Bako v. Greenfield Properties Ltd"}, {"reviewed", "on"}}),
              HasSubstr(ticked));
  // The page still sends the tick, but the other party is now another client.
  std::string retyped =
      box({{"name", "Tunde Bako v. First Meridian Bank Plc"}, {"reviewed", "on"}});
  EXPECT_THAT(retyped, HasSubstr("name=\"reviewed\""));
  EXPECT_THAT(retyped, Not(HasSubstr(ticked)));
  Json refused = save({{"name", "Tunde Bako v. First Meridian Bank Plc"}, {"reviewed", "on"}});
  EXPECT_EQ(refused["text"]["cf-err"],
            "Review the possible conflicts above and tick the box to confirm before saving.");
  // Ticked again for these parties, it saves.
  EXPECT_THAT(box({{"name", "Tunde Bako v. First Meridian Bank Plc"}}), Not(HasSubstr(ticked)));
  EXPECT_THAT(box({{"name", "Tunde Bako v. First Meridian Bank Plc"}, {"reviewed", "on"}}),
              HasSubstr(ticked));
  EXPECT_EQ(save({{"name", "Tunde Bako v. First Meridian Bank Plc"}, {"reviewed", "on"}})["toast"],
            "Case created");
}

// A suit number another case has is said, with that case, as it is typed;
// saving is still allowed. A case being edited does not clash with itself.
TEST_F(CaseForm, ASuitNumberAnotherCaseHasIsSaid) {
  signIn();
  PracticeData practice = saved();
  const Case& other = *practice.find(idOfRef("DW/2026/0003"));
  call({{"action", "newCase"}});
  std::string lower = other.suit;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string box = call(
      {{"action", "ccInput"}, {"name", "A v. B"}, {"suit", " " + lower + " "}})["set"]["cc-box"];
  EXPECT_THAT(box, HasSubstr("<b>Suit number in use</b>"));
  EXPECT_THAT(box, HasSubstr("is also the suit number of " + Html::text(other.name).str() +
                             " (<span class=\"mono\">DW/2026/0003</span>)"));
  EXPECT_EQ(save({{"name", "A v. B"}, {"suit", other.suit}})["toast"], "Case created");

  call({{"action", "open"}, {"id", other.id}});
  call({{"action", "editCase"}});
  std::string own = call({{"action", "ccInput"},
                          {"editing", other.id},
                          {"name", other.name},
                          {"suit", other.suit}})["set"]["cc-box"];
  EXPECT_THAT(own, HasSubstr("is also the suit number of A v. B"));  // the new one, not itself
}

TEST_F(CaseForm, EditingKeepsTheSideAndTheCaseDoesNotClashWithItself) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");
  call({{"action", "open"}, {"id", id}});
  std::string modal = call({{"action", "editCase"}})["modal"];
  EXPECT_THAT(modal, HasSubstr("<h2>Edit case details</h2>"));
  EXPECT_THAT(modal, HasSubstr("name=\"side\" data-change=\"ccInput\" disabled"));
  EXPECT_THAT(modal, Not(HasSubstr("Fill from a document.")));
  EXPECT_THAT(modal, HasSubstr("<input type=\"hidden\" name=\"editing\" value=\"" + id + "\">"));
  Json reply = save({{"editing", id},
                     {"name", "Doe v. First Meridian Bank Plc"},
                     {"ref", "DW/2026/0002"},
                     {"side", "plaintiff"},
                     {"judge", " Hon. Justice F. B. Okonkwo "},
                     {"reviewed", "on"}});
  EXPECT_EQ(reply["toast"], "Case updated");
  PracticeData after = saved();
  const Case* c = after.find(id);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->side, "defendant");
  EXPECT_EQ(c->judge, "Hon. Justice F. B. Okonkwo");
  EXPECT_EQ(c->suit, "");  // an emptied field is emptied
}

// Two tabs of one session: a form opened in the second does not become the
// target of the first's. Each form names the case it was opened for.
TEST_F(CaseForm, AFormSavesTheCaseItWasOpenedFor) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");
  call({{"action", "open"}, {"id", id}});
  call({{"action", "editCase"}});  // tab A
  call({{"action", "newCase"}});   // tab B, same session
  Json edit = {{"editing", id},
               {"name", "Doe v. First Meridian Bank Plc"},
               {"ref", "DW/2026/0002"},
               {"side", "defendant"},
               {"judge", "Hon. Justice T. Ade"}};
  Json typed = edit;
  typed["action"] = "ccInput";
  EXPECT_THAT(call(typed)["set"]["cc-box"].get<std::string>(),
              Not(HasSubstr("DW/2026/0002")));  // not checked against itself
  EXPECT_EQ(save(edit)["toast"], "Case updated");
  EXPECT_EQ(saved().find(id)->judge, "Hon. Justice T. Ade");
  // Tab B's new-case form is still the open one.
  EXPECT_EQ(save({{"editing", ""}, {"name", "New v. Case"}})["toast"], "Case created");
  // A new-case form whose state went with another tab's is refused, saving nothing.
  call({{"action", "newCase"}});
  call({{"action", "cancelCase"}});
  size_t before = saved().cases.size();
  EXPECT_EQ(save({{"editing", ""}, {"name", "Lost v. Form"}})["text"]["cf-err"],
            "This form was closed in another tab. Cancel it and open New case again.");
  EXPECT_EQ(saved().cases.size(), before);
}

TEST_F(CaseForm, DeletingACaseRemovesItsDocumentsBytesAndBilling) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");
  const std::string docId = "0e6b2c1c-7a0e-4bd6-9c1a-2f3e4d5c6b78";
  files.put("documents/" + docId + ".bin", "%PDF-1.7");
  call({{"action", "open"}, {"id", id}});
  // A document of the case, filed as an upload would be.
  app->flush();
  PracticeData data = saved();
  CaseDocument writ;
  writ.id = docId;
  writ.name = "Writ.pdf";
  writ.kind = "pdf";
  data.find(id)->docs.push_back(writ);
  restartWith(data);
  signIn();
  call({{"action", "open"}, {"id", id}});
  std::string confirm = call({{"action", "confirmDelete"}})["modal"];
  EXPECT_THAT(confirm, HasSubstr("<h2>Delete this case?</h2>"));
  EXPECT_THAT(confirm, HasSubstr("Doe v. First Meridian Bank Plc (<span class=\"mono\">"
                                 "DW/2026/0002</span>), its checklist progress"));
  Json reply = call({{"action", "deleteCase"}, {"id", id}});
  EXPECT_EQ(reply["toast"], "Case deleted");
  EXPECT_EQ(reply["detail"], false);
  EXPECT_THAT(reply["set"]["main"].get<std::string>(), HasSubstr("Choose a case from the list"));
  EXPECT_FALSE(saved().find(id));
  EXPECT_FALSE(files.has("documents/" + docId + ".bin"));
}

}  // namespace
}  // namespace dw
