// Backing up and restoring through App as the hosts drive it: the backup is
// handed over as a download and counts only once saved; a restore replaces
// the practice and its documents only when every document was written, and
// keeps the practice it replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "app_fixture.h"
#include "backup/backup_cipher.h"
#include "backup/backup_file.h"
#include "base/base64.h"
#include "model/practice_json.h"
#include "shell/reply.h"
#include "store/document_store.h"

namespace dw {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kPassword = "Correct Horse 7";
const std::string kWrit = "11111111-1111-4111-8111-111111111111";

// Every test here starts from a signed-in practice whose first case holds one document, with that
// document's bytes already in the store, so a backup has both a record and a file to carry.
class BackupFlow : public AppFixture {
 protected:
  // The length is given because the bytes include a zero: built from the literal alone, the string
  // would stop there with 9 bytes instead of 18. The zero and the 0xff show that a document
  // survives the round trip as raw bytes, not as text.
  std::string writBytes = std::string("%PDF-1.4\n\x00\xff binary", 18);

  void SetUp() override {
    AppFixture::SetUp();
    PracticeData p = saved();
    CaseDocument writ;
    writ.id = kWrit;
    writ.name = "writ.pdf";
    writ.kind = "pdf";
    p.cases[0].docs.push_back(writ);
    // The edited practice takes effect through a restart, so signing in comes after it and the
    // session belongs to the app the tests go on to drive.
    restartWith(p);
    files.put(DocumentStore::docPath(kWrit), writBytes);
    signIn();
  }

  // Makes a backup as the dialog does: the pushed reply that hands it over.
  Json backUp() {
    call({{"action", "makeBackup"}, {"password", kPassword}, {"confirm", kPassword}});
    // The work goes on after `call` returns, so its direct reply is dropped and the download token
    // is taken from the reply pushed at the end.
    Json offered = finished();
    EXPECT_THAT(pushedEvents(), ::testing::Contains(busyEvent("Encrypting your backup\u2026")));
    return offered;
  }
  std::string tokenOf(const Json& reply) { return reply["data"]["download"]; }
  // Reads the file behind the token, so it must run before the end of the save is reported: a
  // finished download lets its file go. If the lookup fails, the expectation records it and the
  // empty string avoids reading an empty result.
  std::string backupText(const Json& reply) {
    auto d = app->download("one", tokenOf(reply));
    EXPECT_TRUE(d);
    return d ? files.get(std::get<DataFile>(d->content).path) : "";
  }
  // The reply pushed once the host has said how saving went.
  Json saveEnded(const Json& reply, SaveOutcome outcome) {
    // `downloadDone` hands nothing back here; what the user is told arrives as a pushed reply. A
    // cancelled save pushes none, so it must not be reported through this helper.
    app->downloadDone("one", tokenOf(reply), outcome);
    return finished();
  }
};

TEST_F(BackupFlow, ThePasswordMustBeLongEnoughAndConfirmed) {
  const struct {
    const char* password;
    const char* confirm;
    const char* error;
  } cases[] = {
      {"", "", "Use a password of at least 8 characters."},
      {"seven77", "seven77", "Use a password of at least 8 characters."},
      {"\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1", "\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1",
       "Use a password of at least 8 characters."},  // 7 letters in 14 bytes
      {"long enough", "long enougH", "The two passwords do not match."},
      {"long enough", "long enough ", "The two passwords do not match."},
  };
  for (const auto& c : cases) {
    // A refusal is in the direct reply and starts no work, which is why nothing waits on
    // `finished()` here. Length is counted in letters: the seven accented ones would pass a count
    // of bytes, 14 against the 8 required.
    Json r = call({{"action", "makeBackup"}, {"password", c.password}, {"confirm", c.confirm}});
    EXPECT_EQ(r["text"]["backup-err"], c.error) << c.password;
    EXPECT_FALSE(r.contains("busy"));
  }
}

TEST_F(BackupFlow, ABackupCountsAsMadeOnlyOnceSaved) {
  Json offered = backUp();
  EXPECT_EQ(offered["data"]["downloadName"], "dockwell-backup-2026-12-15.dwbackup");
  // The path is noted while the token still resolves. After the cancel the token finds nothing,
  // and the path is the only way left to check that the file itself went.
  auto file = std::get<DataFile>(app->download("one", tokenOf(offered))->content).path;
  EXPECT_TRUE(files.has(file));

  // Cancelled: nothing is said and nothing changes; the file is let go.
  app->downloadDone("one", tokenOf(offered), {SaveOutcome::cancelled, ""});
  EXPECT_FALSE(app->download("one", tokenOf(offered)));
  EXPECT_FALSE(files.has(file));
  EXPECT_FALSE(saved().lastBackup);

  // A fresh backup is made for each outcome, since the end of a save uses up the token.
  Json failed =
      saveEnded(backUp(), {SaveOutcome::failed, "backup.dwbackup: Read-only file system"});
  EXPECT_EQ(failed["error"], "The file could not be saved. backup.dwbackup: Read-only file system");
  EXPECT_FALSE(failed.contains("closeModal"));
  EXPECT_FALSE(saved().lastBackup);

  // A default outcome means the file was saved, and it is the only one of the three that sets
  // `lastBackup` and clears the reminder band.
  Json done = saveEnded(backUp(), {});
  EXPECT_EQ(done["toast"], "Saved dockwell-backup-2026-12-15.dwbackup");
  EXPECT_EQ(done["closeModal"], true);
  EXPECT_EQ(done["set"]["backup-band"], "");
  // An exact match works only because the clock stands still in these tests; the date in the file
  // name rests on the same fixed moment.
  EXPECT_EQ(saved().lastBackup, nowMs());
}

TEST_F(BackupFlow, AFullDiskIsToldAndLeavesNoFile) {
  // The fault is named by operation and path prefix, so only appends to the backup being written
  // fail. The password has been accepted by then, so the error comes in the pushed reply, not the
  // direct one.
  files.fail("append:tmp/backup-");
  call({{"action", "makeBackup"}, {"password", kPassword}, {"confirm", kPassword}});
  Json r = finished();
  EXPECT_THAT(r["text"]["backup-err"].get<std::string>(),
              StartsWith("The backup could not be created. tmp/backup-"));
  EXPECT_THAT(r["text"]["backup-err"].get<std::string>(), HasSubstr("No space left on device"));
  EXPECT_FALSE(r["data"].contains("download"));
  // The part already written must go too, or a failed backup would go on using space on a disk
  // that is full.
  EXPECT_TRUE(files.under("tmp").empty());
  EXPECT_FALSE(saved().lastBackup);
}

TEST_F(BackupFlow, ADownloadBelongsToItsSession) {
  signIn("two");
  // `backUp` acts for session "one", so the token is foreign to "two".
  Json offered = backUp();
  EXPECT_FALSE(app->download("two", tokenOf(offered)));
  // A report of success from the wrong session must neither use up the token nor count as a
  // backup; the next two lines check one each.
  app->downloadDone("two", tokenOf(offered), {});
  EXPECT_TRUE(app->download("one", tokenOf(offered)));
  EXPECT_FALSE(saved().lastBackup);
}

// Holds a backup and a practice that has since moved away from it, so that a restore has visible
// work to do and a refused one can be told from a finished one.
class RestoreFlow : public BackupFlow {
 protected:
  PracticeData original;
  std::string backup;

  void SetUp() override {
    BackupFlow::SetUp();
    Json offered = backUp();
    // The text is read before the save is reported, because the file does not outlast the
    // download. `original` is taken after it, so it includes the `lastBackup` that the save
    // recorded.
    backup = backupText(offered);
    saveEnded(offered, {});
    original = saved();
    // The practice changes after the backup: a case goes, the writ's bytes change.
    PracticeData changed = original;
    // The last case goes, not the first, so the writ in case 0 stays and its changed bytes can be
    // compared after a restore.
    changed.cases.pop_back();
    // One second later than the backup's own time, so the test of the later-of-two rule can tell
    // which value was kept.
    changed.lastBackup = nowMs() + 1000;
    restartWith(changed);
    files.put(DocumentStore::docPath(kWrit), "changed since");
    signIn();
  }

  // Chooses a file in the dialog and opens it with `password`: the reply.
  Json open(const std::string& bytes, const std::string& password = kPassword) {
    // Opening takes two steps: the upload puts the file's name in the dialog, then the password
    // starts the decryption, whose result is pushed.
    Json chosen =
        call({{"action", "restoreChosen"},
              {"uploads", {send("practice.dwbackup", bytes, "one", {}, "restoreChosen")}}});
    EXPECT_THAT(chosen["modal"].get<std::string>(), HasSubstr("practice.dwbackup"));
    call({{"action", "openBackup"}, {"password", password}});
    Json opened = finished();
    EXPECT_THAT(pushedEvents(), ::testing::Contains(busyEvent("Opening backup\u2026")));
    return opened;
  }
  // Lists files only; an empty folder left behind does not show here, so the tests that care also
  // look at `files.list("tmp")`.
  std::vector<std::string> tmpFiles() { return files.under("tmp"); }
};

TEST_F(RestoreFlow, AFileThatDoesNotOpenLeavesTheDialogForAnotherTry) {
  const struct {
    std::string bytes, password, message;
  } cases[] = {
      {backup, "Correct Horse 8", std::string(kWrongPassword)},
      {backup.substr(0, backup.size() / 2), kPassword, std::string(kWrongPassword)},
      {"BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", kPassword, std::string(kNotABackup)},
      {"", kPassword, std::string(kNotABackup)},
  };
  for (const auto& c : cases) {
    // A backup cut in half gives the same message as a wrong password, while a file of another
    // kind or an empty one is said not to be a backup. With no `modal` in the reply, the dialog
    // stays as it is.
    Json r = open(c.bytes, c.password);
    EXPECT_EQ(r["text"]["restore-err"], c.message);
    EXPECT_FALSE(r.contains("modal"));
  }
  EXPECT_EQ(saved().cases.size(), original.cases.size() - 1);
}

TEST_F(RestoreFlow, ReplacesThePracticeAndEveryDocumentAndKeepsWhatItReplaced) {
  PracticeData before = saved();
  Json confirm = open(backup);
  std::string modal = confirm["modal"];
  EXPECT_THAT(modal, HasSubstr("<h2>Replace your current cases?</h2>"));
  // `n` counts the backup's cases and `n - 1` the current ones, since the set-up removed one. With
  // 6 in the backup, the dialog says 6 will replace 5.
  size_t n = original.cases.size();
  EXPECT_THAT(modal, HasSubstr("has " + std::to_string(n) + " cases. They will replace the " +
                               std::to_string(n - 1) + " cases on this computer."));
  const std::string kept = "replaced-2026-12-15-120000";
  EXPECT_THAT(modal, HasSubstr(kept));

  call({{"action", "restoreReplace"}});
  Json done = finished();
  EXPECT_THAT(pushedEvents(), ::testing::Contains(busyEvent("Restoring\u2026")));
  EXPECT_EQ(done["toast"], "Restored " + std::to_string(n) + " cases from the backup");
  EXPECT_EQ(done["closeModal"], true);
  PracticeData now = saved();
  // lastBackup: the later of this computer's and the backup's.
  EXPECT_EQ(now.lastBackup, before.lastBackup);
  // These two times may rightly differ after a restore, so they are evened out before the whole
  // practice is compared as JSON.
  now.lastBackup = original.lastBackup;
  now.savedAt = original.savedAt;
  EXPECT_EQ(practiceJson(now), practiceJson(original));
  EXPECT_EQ(files.get(DocumentStore::docPath(kWrit)), writBytes);
  // The replaced practice, kept aside with its document.
  auto keptPractice = parsePractice(files.get(kept + "/cases.json"));
  ASSERT_TRUE(keptPractice);
  EXPECT_EQ(keptPractice->cases.size(), n - 1);
  EXPECT_EQ(files.get(kept + "/" + DocumentStore::docPath(kWrit)), "changed since");
  EXPECT_THAT(tmpFiles(), ::testing::IsEmpty());
  EXPECT_THAT(files.list("tmp"), ::testing::IsEmpty());  // nor the folder written aside
}

TEST_F(RestoreFlow, TheSearchFindsWhatTheRestoreBroughtBack) {
  const std::string back = original.cases.back().name;
  // Without this wait, a case missing from the results could mean only that the index was not
  // ready.
  app->waitForSearch();
  std::string before = call({{"action", "find"}, {"value", back}})["set"]["find-results"];
  // The search is for the name inside a result's markup, so a reply that merely repeated the typed
  // words would not pass as a hit.
  const std::string named = "<span class=\"fr-name\">" + esc(back);
  EXPECT_THAT(before, Not(HasSubstr(named)));
  open(backup);
  call({{"action", "restoreReplace"}});
  finished();
  app->waitForSearch();
  std::string after = call({{"action", "find"}, {"value", back}})["set"]["find-results"];
  EXPECT_THAT(after, HasSubstr(named));
}

TEST_F(RestoreFlow, ADocumentThatCannotBeWrittenReplacesNothing) {
  PracticeData before = saved();
  open(backup);
  // Set after the backup is opened, so opening succeeds and the failure falls on the first
  // document the restore writes aside.
  files.fail("write:tmp/restore-");
  call({{"action", "restoreReplace"}});
  Json done = finished();
  EXPECT_THAT(done["error"].get<std::string>(),
              StartsWith("The backup could not be restored: tmp/restore-"));
  EXPECT_THAT(done["error"].get<std::string>(), HasSubstr("Your current cases are as they were."));
  files.failOnly({});
  EXPECT_EQ(practiceJson(saved()), practiceJson(before));
  EXPECT_EQ(files.get(DocumentStore::docPath(kWrit)), "changed since");
  EXPECT_THAT(tmpFiles(), ::testing::IsEmpty());
  EXPECT_THAT(files.list("tmp"), ::testing::IsEmpty());
}

TEST_F(RestoreFlow, WhileARestoreRunsNoPageChangesThePractice) {
  signIn("two");
  open(backup);
  // The restore is held at its first document until the other page has tried.
  std::promise<void> writing, go;
  std::shared_future<void> going = go.get_future().share();
  // The hook may run on another thread and for several documents. `exchange` returns true just
  // once, so `writing` is set once; setting a promise a second time throws.
  std::atomic<bool> first{true};
  files.setBefore([&](const std::string& op, const std::string& path) {
    if (op != "write" || !path.starts_with("tmp/restore-") || !first.exchange(false)) return;
    writing.set_value();
    going.wait();
  });
  call({{"action", "restoreReplace"}});
  // Waits until the restore is truly inside its first write; without it the other page's requests
  // might arrive before the restore began.
  writing.get_future().wait();
  const std::string held = "A backup is being restored. Try again when it has finished.";
  EXPECT_EQ(call({{"action", "saveCase"}, {"name", "Made v. Meanwhile"}, {"reviewed", "on"}},
                 "two")["error"],
            held);
  EXPECT_EQ(call({{"action", "ingest"}, {"uploads", Json::array()}}, "two")["error"], held);
  EXPECT_EQ(call({{"action", "restoreReplace"}}, "two")["error"], held);
  // Must come before `finished()`: the restore is waiting on `going`, and the test would wait for
  // it forever.
  go.set_value();
  EXPECT_THAT(finished()["toast"].get<std::string>(), StartsWith("Restored "));
  // The hook refers to this test's local variables, so it is taken off before they go out of
  // scope.
  files.setBefore(nullptr);
  call({{"action", "newCase"}}, "two");
  EXPECT_EQ(call({{"action", "saveCase"}, {"name", "Made v. Afterwards"}, {"reviewed", "on"}},
                 "two")["toast"],
            "Case created");
  PracticeData now = saved();
  // One more than the backup held: the case tried during the restore was not added, and the one
  // made afterwards was.
  EXPECT_EQ(now.cases.size(), original.cases.size() + 1);
  EXPECT_EQ(now.cases.back().name, "Made v. Afterwards");
}

TEST_F(RestoreFlow, ARestoreThatWouldFillTheDiskIsRefusedAndChangesNothing) {
  PracticeData before = saved();
  // Does the first step of `open` by hand, because here the second is refused in its direct reply
  // and no pushed result follows.
  call({{"action", "restoreChosen"},
        {"uploads", {send("practice.dwbackup", backup, "one", {}, "restoreChosen")}}});
  files.setFree(Uploads::kReserve);  // the upload took what was left
  EXPECT_THAT(call({{"action", "openBackup"}, {"password", kPassword}})["text"]["restore-err"]
                  .get<std::string>(),
              StartsWith("Opening the backup needs "));
  files.setFree(uint64_t{1} << 40);
  open(backup);
  // Space is checked again at the replace step, so room that was there when the backup was opened
  // does not count for the restore.
  files.setFree(Uploads::kReserve);
  EXPECT_THAT(call({{"action", "restoreReplace"}})["error"].get<std::string>(),
              StartsWith("The restore needs "));
  EXPECT_EQ(practiceJson(saved()), practiceJson(before));
}

TEST_F(RestoreFlow, KeptCopiesAreListedAndRemovedAfterAConfirmation) {
  open(backup);
  call({{"action", "restoreReplace"}});
  finished();
  const std::string kept = "replaced-2026-12-15-120000";
  ASSERT_TRUE(files.has(kept + "/cases.json"));
  files.put("replaced-not-a-copy/cases.json", "{}");  // not one of ours: never listed
  std::string panel = call({{"action", "dataPanel"}})["modal"];
  EXPECT_THAT(panel, HasSubstr("<b id=\"kp-head\">Kept copies</b>"));
  EXPECT_THAT(panel, HasSubstr("Replaced on <span class=\"nowrap\">15 Dec 2026, 12:00</span>"));
  EXPECT_THAT(panel, HasSubstr("data-folder=\"" + kept + "\""));
  EXPECT_THAT(panel, ::testing::Not(HasSubstr("replaced-not-a-copy")));

  std::string confirm = call({{"action", "confirmRemoveKept"}, {"folder", kept}})["modal"];
  EXPECT_THAT(confirm, HasSubstr("<h2>Remove this kept copy?</h2>"));
  EXPECT_THAT(confirm, HasSubstr("the restore of 15 Dec 2026, 12:00 replaced"));
  call({{"action", "removeKept"}, {"folder", kept}});
  Json removed = finished();
  EXPECT_EQ(removed["toast"], "Kept copy removed");
  // The reply brings the panel back, and with its last copy gone the whole section is left out.
  EXPECT_THAT(removed["modal"].get<std::string>(), ::testing::Not(HasSubstr("Kept copies")));
  EXPECT_TRUE(files.under(kept).empty());
  EXPECT_TRUE(files.has("replaced-not-a-copy/cases.json"));
  // Only a kept copy's folder may be removed this way.
  for (const char* folder : {"replaced-not-a-copy", "documents", "../x", kept.c_str()}) {
    // The last name in the list is the copy just removed: a second removal gets the same answer as
    // a folder that was never a kept copy or a path that climbs out.
    call({{"action", "removeKept"}, {"folder", folder}});
    EXPECT_EQ(finished()["error"],
              "The kept copy could not be removed. That kept copy is no longer there.")
        << folder;
  }
  EXPECT_FALSE(files.under("documents").empty());
}

TEST_F(RestoreFlow, SigningOutRemovesTheOpenedBackup) {
  open(backup);
  ASSERT_THAT(tmpFiles(), ::testing::SizeIs(2));  // the chosen file and its decrypted payload
  call({{"action", "signout"}});
  EXPECT_THAT(tmpFiles(), ::testing::IsEmpty());
  signIn();
  // The opened backup goes with the session that opened it; signing in again does not bring it
  // back.
  EXPECT_EQ(call({{"action", "restoreReplace"}})["error"], "Open the backup again.");
}

TEST_F(RestoreFlow, WhatTheBackupCannotSayOrStoreIsNamed) {
  // The backup as another tool may have changed it: its moment gone, and a
  // document under an id Dockwell cannot store.
  files.put("tmp/made.part", backup);
  // The real backup is opened directly, past the dialog, to get valid data in which only one
  // document's id and name are then altered.
  auto opened = openBackup(files, "tmp/made.part", kPassword, "tmp/made-payload.part");
  ASSERT_TRUE(opened);
  PracticeData data = opened->data;
  data.cases[0].docs[0].id = "not-a-uuid";
  data.cases[0].docs[0].name = "Odd writ.pdf";
  std::string salt(16, 's'), iv(12, 'i'), sealed;
  // The sealer passes its output on in pieces, gathered in `sealed`, which is complete only once
  // `finish()` has succeeded.
  GcmSealer sealer(deriveKey(kPassword, salt), iv, [&](std::string_view s) { sealed += s; });
  ASSERT_TRUE(
      sealer.add(R"({"data":)" + practiceJson(data) + R"(,"files":{"not-a-uuid":"JVBERg=="}})"));
  ASSERT_TRUE(sealer.finish());
  (void)files.remove("tmp/made.part");
  for (const std::string created : {"", R"("created":"last Tuesday",)"}) {
    // The header claims 2 cases, but the toast checked below counts those in the sealed data. A
    // missing `created` and an unreadable one must lead to the same wording.
    std::string text = R"({"format":"dockwell-backup","version":1,)" + created +
                       R"("cases":2,"salt":")" + base64(salt) + R"(","iv":")" + base64(iv) +
                       R"(","data":")" + base64(sealed) + "\"}";
    Json confirm = open(text);
    EXPECT_THAT(confirm["modal"].get<std::string>(),
                HasSubstr("This backup, whose date cannot be read, has "))
        << created;
  }
  call({{"action", "restoreReplace"}});
  EXPECT_EQ(finished()["toast"],
            "Restored " + std::to_string(data.cases.size()) +
                " cases from the backup; 1 document could not be restored (the backup names it "
                "in a way Dockwell cannot store): Odd writ.pdf");
}

TEST_F(RestoreFlow, KeepingTheCurrentCasesChangesNothing) {
  PracticeData before = saved();
  open(backup);
  Json r = call({{"action", "restoreCancel"}});
  EXPECT_EQ(r["closeModal"], true);
  // Cancelling lets the opened backup go, so a later replace, from another tab for instance, has
  // nothing to act on.
  EXPECT_EQ(call({{"action", "restoreReplace"}})["error"], "Open the backup again.");
  EXPECT_EQ(practiceJson(saved()), practiceJson(before));
}

}  // namespace
}  // namespace dw
