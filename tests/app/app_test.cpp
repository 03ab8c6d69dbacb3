// App as the hosts use it: JSON requests in, JSON replies out, over an
// in-memory data folder.
#include "app/app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/sign_in_throttle.h"
#include "app_fixture.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class AppTest : public AppFixture {};

// Each reply is compared whole, so a single extra field would fail here. The made-up action gets
// the same answer as the real ones: before sign-in a caller cannot learn which actions exist.
TEST_F(AppTest, NothingBeforeSignIn) {
  for (const char* action : {"start", "open", "tick", "search", "no-such-action"}) {
    Json reply = call({{"action", action}, {"id", "x"}});
    EXPECT_EQ(reply, Json({{"signedIn", false}})) << action;
  }
  Json wrong = call({{"action", "signin"}, {"user", "Ada Obi"}, {"password", "nope"}});
  EXPECT_EQ(wrong["signedIn"], false);
  EXPECT_EQ(wrong["text"]["signin-err"], "That username or password is not right.");
  EXPECT_FALSE(wrong.contains("set"));
}

// Session "one" signs in and out first, so what lets it back in later has to outlast the sign-out.
// The loop makes one wrong try more than the free ones.
TEST_F(AppTest, WrongTriesElsewhereDoNotLockOutASessionThatSignedInBefore) {
  signIn("one");
  call({{"action", "signout"}}, "one");
  // Someone guessing from other sessions closes sign-in for new ones...
  for (int i = 0; i < SignInThrottle::kFreeTries + 1; ++i)
    call({{"action", "signin"}, {"user", "Ada Obi"}, {"password", "guess " + std::to_string(i)}},
         "attacker");
  // signIn sends the right password, so this refusal comes from the wrong tries made in the other
  // session and not from what "new" typed.
  EXPECT_THAT(signIn("new")["text"]["signin-err"].get<std::string>(),
              ::testing::StartsWith("Too many wrong tries."));
  // ...but the page that knew the password gets back in, its own wrong try
  // being slowed alone.
  EXPECT_EQ(signIn("one")["signedIn"], true);
}

// signIn's default width of 1440 counts as wide: the first case opens without an "open" request,
// and "detail" says that the pane is showing rather than the list.
TEST_F(AppTest, SignInDrawsTheLayoutAndOpensTheFirstCaseOnAWideWindow) {
  Json reply = signIn();
  EXPECT_EQ(reply["signedIn"], true);
  EXPECT_EQ(reply["text"]["signin-err"], "");
  for (const char* part : {"top", "list-tools", "list-body", "main"})
    EXPECT_TRUE(reply["set"].contains(part)) << part;
  EXPECT_THAT(reply["set"]["top"].get<std::string>(), HasSubstr(">Case Readiness</button>"));
  EXPECT_THAT(reply["set"]["main"].get<std::string>(),
              HasSubstr(">Stiles v. Harbourview Estates Ltd</h1>"));
  EXPECT_EQ(reply["detail"], true);
}

// At 760 the same sign-in opens no case. The pane holds only its prompt, and "detail" is false so
// that the list is what shows.
TEST_F(AppTest, ANarrowWindowStartsOnTheList) {
  Json reply = signIn("one", 760);
  EXPECT_THAT(reply["set"]["main"].get<std::string>(), HasSubstr("Choose a case from the list"));
  EXPECT_EQ(reply["detail"], false);
}

TEST_F(AppTest, ActionsOfThePracticeSaveAndRedrawListAndPane) {
  signIn();
  const int writes = files.writes;
  Json reply = call({{"action", "tick"}, {"id", "rec-1"}, {"checked", true}});
  EXPECT_THAT(reply["set"]["list-body"].get<std::string>(), HasSubstr("15% \xC2\xB7 At risk"));
  EXPECT_THAT(reply["set"]["main"].get<std::string>(),
              HasSubstr("aria-label=\"Preparedness 15 percent, At risk\""));
  // A named copy is kept because find returns a pointer into it, which is used until the end of
  // this block of checks.
  PracticeData onDisk = saved();
  const Case* stiles = onDisk.find(idOfRef("DW/2026/0006"));
  ASSERT_TRUE(stiles);
  EXPECT_TRUE(stiles->checks.isDone("rec-1"));
  // The count is compared only after saved() has flushed the app. Read straight after the tick, it
  // could miss a save still waiting in the background.
  EXPECT_GT(files.writes, writes);

  // The spaces around the note are dropped before it is saved, while those inside it stay.
  Json note = call({{"action", "saveNote"}, {"id", "rec-1"}, {"note", "  served 2 Dec  "}});
  EXPECT_EQ(note["toast"], "Note saved");
  EXPECT_EQ(*saved().find(idOfRef("DW/2026/0006"))->checks.find("rec-1")->note, "served 2 Dec");
}

TEST_F(AppTest, RefusedAndViewOnlyActionsDoNotSave) {
  signIn();
  // Flushing before the count keeps a save left over from sign-in out of it. The second flush,
  // further down, gives a wrongly queued save its chance to show.
  app->flush();
  const int writes = files.writes;
  Json unknownItem = call({{"action", "tick"}, {"id", "no-such-item"}, {"checked", true}});
  // If the reply has no "set", the index yields null and contains is false on null, so the check
  // holds both for a missing "set" and for one without the list.
  EXPECT_FALSE(unknownItem["set"].contains("list-body"));
  call({{"action", "stage"}, {"value", 2}});
  call({{"action", "search"}, {"value", "Stiles"}});
  call({{"action", "sort"}, {"value", "ready"}});
  app->flush();
  EXPECT_EQ(files.writes, writes);
}

TEST_F(AppTest, AnUnknownActionIsAnError) {
  signIn();
  Json reply = call({{"action", "launchRockets"}});
  EXPECT_EQ(reply["error"], "Dockwell does not know the action \"launchRockets\".");
  // This goes to handle directly because call takes a Json and dumps it, and so could never send
  // text that does not parse.
  EXPECT_EQ(Json::parse(app->handle("one", "not json"))["error"],
            "That request could not be read.");
}

// Both sessions share one App and one practice. What must stay apart is the sign-in and the view,
// here the chosen stage.
TEST_F(AppTest, SessionsAreSignedInAndViewedApart) {
  signIn("one");
  EXPECT_EQ(call({{"action", "start"}}, "two"), Json({{"signedIn", false}}));
  signIn("two");
  call({{"action", "stage"}, {"value", 3}}, "one");
  // Session "one" has just moved to stage 3. The reply to "two" has to show the heading of its own
  // stage 0.
  std::string two = call({{"action", "stage"}, {"value", 0}}, "two")["set"]["main"];
  EXPECT_THAT(two, HasSubstr("<h2>On receipt of the process</h2>"));
  EXPECT_TRUE(app->signedIn("one"));
  EXPECT_EQ(call({{"action", "signout"}}, "one"), Json({{"signedIn", false}}));
  EXPECT_FALSE(app->signedIn("one"));
  EXPECT_TRUE(app->signedIn("two"));
}

// Stage 2 and the open note editor are left behind on the first case. Neither may carry over to
// the next one, which starts at its own first stage with the focus on its heading.
TEST_F(AppTest, OpeningAnotherCaseStartsItsViewAfresh) {
  signIn();
  call({{"action", "stage"}, {"value", 2}});
  call({{"action", "openNote"}, {"id", "def-1"}});
  Json reply = call({{"action", "open"}, {"id", idOfRef("DW/2026/0001")}});
  std::string main = reply["set"]["main"];
  EXPECT_THAT(main, HasSubstr("<h2>Before filing</h2>"));
  EXPECT_THAT(main, Not(HasSubstr("note-editor")));
  EXPECT_EQ(reply["focus"], "#main h1");
  EXPECT_EQ(reply["detail"], true);
}

TEST_F(AppTest, TheModuleSwitchRedrawsHeaderListAndPane) {
  signIn();
  Json reply = call({{"action", "mod"}, {"value", "tracker"}});
  for (const char* part : {"top", "list-body", "main"})
    EXPECT_TRUE(reply["set"].contains(part)) << part;
  EXPECT_THAT(reply["set"]["top"].get<std::string>(),
              HasSubstr("data-value=\"tracker\" aria-pressed=\"true\""));
}

TEST_F(AppTest, AFailedBackgroundSaveIsPushedAsANotice) {
  signIn();
  // The save runs in the background, after the tick has been applied, so its failure is looked for
  // among the pushed events and not in the reply to the tick.
  files.fail("write");
  call({{"action", "tick"}, {"id", "rec-1"}, {"checked", true}});
  app->flush();
  call({{"action", "start"}});  // notices reach the host from the core thread
  auto events = pushedEvents();
  // ASSERT stops the test here when nothing was pushed, since back() on an empty vector is
  // undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_THAT(events.back(), HasSubstr("Could not save to your Documents folder."));
}

}  // namespace
}  // namespace dw
