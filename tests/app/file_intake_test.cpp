// Files sent by the page and filed: into a case with its review, into the
// new-case form, and a register, through App as the hosts drive it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "app_fixture.h"
#include "documents/fixtures.h"
#include "formats/scan_fixture.h"
#include "shell/reply.h"

namespace dw {
namespace {

using fixtures::docxOf;
using fixtures::para;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds a writ as .docx bytes, one paragraph for each heading, party and date. The Ikeja division
// and the date are fixed, so tests vary just the suit and the parties. With the defaults, the app
// is later expected to show "TOLU ADE" and "EKO HOMES LIMITED" as "Tolu Ade v. Eko Homes Ltd", so
// expectations must use the tidied form and not the text written here.
std::string writOf(const std::string& suit, const std::string& claimant = "TOLU ADE",
                   const std::string& defendant = "EKO HOMES LIMITED") {
  return docxOf(para("IN THE HIGH COURT OF LAGOS STATE") + para("IN THE IKEJA JUDICIAL DIVISION") +
                para("SUIT NO: " + suit) + para("BETWEEN:") +
                para(claimant + " ........ CLAIMANT") + para("AND") +
                para(defendant + " ........ DEFENDANT") + para("WRIT OF SUMMONS") +
                para("Dated this 5th day of October, 2026."));
}

using FileIntake = AppFixture;

TEST_F(FileIntake, DocumentsFiledIntoACaseAreReviewedAndApplied) {
  signIn();
  std::string id = idOfRef("DW/2026/0003");  // Northgate & Sons, a claimant's case
  call({{"action", "open"}, {"id", id}});
  // The suit and both parties match the open case, so the writ brings no warning and its item
  // comes ticked. The second file is there to be refused: one unreadable file in a batch must not
  // stop the other from being filed.
  Json tokens = {send("Writ of Summons.docx",
                      writOf("LD/905/CMD/2026", "NORTHGATE & SONS", "LAGOS FREIGHT SERVICES")),
                 send("notes.doc", "\xD0\xCF\x11\xE0 not really a document")};
  call({{"action", "ingest"}, {"uploads", tokens}});
  Json done = finished();
  EXPECT_THAT(pushedEvents(), ::testing::Contains(busyEvent("Reading Writ of Summons.docx\u2026")));
  ASSERT_TRUE(done.contains("modal")) << done.dump();
  std::string modal = done["modal"];
  EXPECT_THAT(modal, HasSubstr("<h2>1 document filed</h2>"));
  // The checkbox for checklist item com-0 is named with the prefix "i-". The same name is sent
  // back as "on" to applyReview below, which is how a tick reaches the case.
  EXPECT_THAT(modal, HasSubstr("name=\"i-com-0\" checked"));  // the writ's item
  EXPECT_THAT(modal, HasSubstr("notes.doc is an older Word format (.doc)."));
  EXPECT_THAT(done["set"]["main"].get<std::string>(),
              HasSubstr("Documents <span class=\"badge\">1"));
  // The document is filed the moment it is read, its bytes stored.
  PracticeData data = saved();
  // An assertion that stops the test, because the next line indexes docs[0] and an empty list
  // would make that undefined behaviour.
  ASSERT_EQ(data.find(id)->docs.size(), 1u);
  // A reference into data, which is assigned again further down; do not read writ after that
  // assignment.
  const CaseDocument& writ = data.find(id)->docs[0];
  EXPECT_EQ(writ.type, "Writ of summons");
  EXPECT_TRUE(files.has("documents/" + writ.id + ".bin"));
  // Applying the review ticks what was left ticked.
  Json applied = call({{"action", "applyReview"}, {"i-com-0", "on"}, {"d-court", "on"}});
  // Two items are one checklist tick (i-com-0) and one case detail (d-court), so both kinds count
  // towards the same total.
  EXPECT_EQ(applied["toast"], "Updated 2 items");
  data = saved();
  EXPECT_TRUE(data.find(id)->checks.isDone("com-0"));
  EXPECT_EQ(data.find(id)->court, "Ikeja Division");
}

// A scanned writ is read as its typed twin is, while the page is told which
// scanned page is being read, and what it gives is marked for checking.
TEST_F(FileIntake, AScannedWritIsReadAndItsDetailsMarkedForChecking) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");  // Doe v. First Meridian Bank Plc, no documents
  call({{"action", "open"}, {"id", id}});
  // The scan holds a single page, which is why the progress message below counts "page 1 of 1".
  Json tokens = {send("Writ scan.pdf", fixtures::scannedPdf({{fixtures::kWritLines, true}}))};
  call({{"action", "ingest"}, {"uploads", tokens}});
  Json done = finished();
  EXPECT_THAT(pushedEvents(),
              ::testing::Contains(
                  busyEvent("Reading the scanned pages of Writ scan.pdf (page 1 of 1)\u2026")));
  ASSERT_TRUE(done.contains("modal")) << done.dump();
  std::string modal = done["modal"];
  // The value, its source and the scan tag are matched as one run of markup, so the tag is proved
  // to stand on the division itself and not on some other detail in the dialog.
  EXPECT_THAT(modal, HasSubstr("Ikeja Division<span class=\"src\">from Writ scan.pdf</span><span "
                               "class=\"tag scan-tag\">read from a scan</span>"));
  EXPECT_THAT(modal, HasSubstr(">Writ of summons<"));
}

// A notice of another suit filed by mistake: said, and nothing it brings is
// ticked (its details or its checklist items).
TEST_F(FileIntake, ADocumentOfAnotherCaseIsSaidAndNothingOfItIsTicked) {
  // Each row differs from the open case in one respect only: the first has its parties but another
  // suit number, the second its suit number but other parties. Either difference alone must bring
  // the warning. The expected sentences carry &#39; and &amp; because names and text are escaped
  // before they enter the page.
  signIn();
  std::string id = idOfRef("DW/2026/0003");  // Northgate & Sons, LD/905/CMD/2026
  call({{"action", "open"}, {"id", id}});
  struct Row {
    std::string writ;
    std::string said;
  };
  for (const auto& row : {
           Row{writOf("LD/77/GCM/2026", "NORTHGATE & SONS", "LAGOS FREIGHT SERVICES"),
               "Writ.docx may belong to another case: its suit number is LD/77/GCM/2026, this "
               "case&#39;s LD/905/CMD/2026."},
           Row{writOf("LD/905/CMD/2026"),
               "Writ.docx may belong to another case: it names Tolu Ade v. Eko Homes Ltd, not "
               "Northgate &amp; Sons v. Lagos Freight Services."},
       }) {
    call({{"action", "ingest"}, {"uploads", {send("Writ.docx", row.writ)}}});
    std::string modal = finished()["modal"];
    EXPECT_THAT(modal, HasSubstr("<b>Check these documents</b><p>" + row.said + "</p>"));
    // The name is followed directly by aria-label, where a ticked box would have "checked" between
    // them. The next expectation widens this to every box in the dialog.
    EXPECT_THAT(modal, HasSubstr("name=\"i-com-0\" aria-label"));  // offered, not ticked
    EXPECT_THAT(modal, Not(HasSubstr(" checked")));
    call({{"action", "closeDialog"}});
  }
}

// When no file in the batch can be read there is nothing to review, so the result is a toast
// naming the files, with no dialog and no document on the case.
TEST_F(FileIntake, NothingReadableIsToldAndFilesNothing) {
  signIn();
  std::string id = idOfRef("DW/2026/0003");
  call({{"action", "open"}, {"id", id}});
  Json tokens = {send("empty.pdf", ""), send("notes.doc", "\xD0\xCF\x11\xE0 word")};
  call({{"action", "ingest"}, {"uploads", tokens}});
  Json done = finished();
  EXPECT_FALSE(done.contains("modal"));
  EXPECT_THAT(done["toast"].get<std::string>(), HasSubstr("empty.pdf"));
  EXPECT_TRUE(saved().find(id)->docs.empty());
}

TEST_F(FileIntake, AnUploadThatDidNotArriveWholeIsNotFiled) {
  signIn();
  std::string id = idOfRef("DW/2026/0003");
  call({{"action", "open"}, {"id", id}});
  std::string bytes = writOf("LD/1/2026");
  // Only the first half of the bytes is sent while the last argument declares the full length. The
  // shortfall is noticed when the upload is taken for filing, so the refusal arrives through
  // finished().
  Json tokens = {send("Writ.docx", bytes.substr(0, bytes.size() / 2), "one", bytes.size())};
  call({{"action", "ingest"}, {"uploads", tokens}});
  Json done = finished();
  EXPECT_EQ(done["toast"], "Writ.docx did not arrive whole. Choose it again.");
  EXPECT_TRUE(saved().find(id)->docs.empty());
  EXPECT_THAT(files.under("documents"), ::testing::IsEmpty());
}

TEST_F(FileIntake, UploadsBelongToTheirSessionAndTheirSize) {
  signIn("one");
  signIn("two");
  Json start = call({{"action", "uploadStart"}, {"name", "a.pdf"}, {"size", "4"}}, "one");
  std::string token = start["data"]["upload"];
  std::string chunk = "tmp/chunk.part";
  // Five bytes against a declared size of 4. The same chunk is offered twice: first from the wrong
  // session, whose refusal must leave the upload open, since its owner then gets the size message
  // and not "not open".
  files.put(chunk, "12345");
  EXPECT_EQ(app->receiveUpload("two", token, 0, chunk).message(),
            "That upload is not open. Choose the file again.");
  EXPECT_EQ(app->receiveUpload("one", token, 0, chunk).message(),
            "a.pdf is larger than it said it would be. Choose it again.");
  // 512 MB is 536,870,912 bytes, so 600,000,000 is over the limit and is refused at uploadStart,
  // before any byte is sent.
  Json huge = call({{"action", "uploadStart"}, {"name", "big.pdf"}, {"size", "600000000"}});
  EXPECT_EQ(huge["error"], "big.pdf is larger than Dockwell can read (512 MB at the most).");
}

TEST_F(FileIntake, AFirstChunkIsMovedAndLaterOnesAdded) {
  signIn("one");
  Json start = call({{"action", "uploadStart"}, {"name", "a.pdf"}, {"size", "8"}}, "one");
  std::string token = start["data"]["upload"];
  files.put("tmp/first.part", "%PDF");
  files.put("tmp/second.part", "-1.4");
  ASSERT_TRUE(app->receiveUpload("one", token, 0, "tmp/first.part"));
  EXPECT_FALSE(files.has("tmp/first.part"));
  // The offset must equal the bytes already received: "%PDF" is 4 bytes long, so the second chunk
  // goes at 4 and completes the declared 8.
  ASSERT_TRUE(app->receiveUpload("one", token, 4, "tmp/second.part"));
  EXPECT_TRUE(files.has("tmp/second.part"));  // the transport's to remove
  EXPECT_EQ(files.get("tmp/upload-" + token + ".part"), "%PDF-1.4");
}

TEST_F(FileIntake, AChunkOutOfPlaceEndsTheUpload) {
  signIn();
  // Offsets for two 4-byte chunks of an 8-byte file, where 0 then 4 would be right. In {4, 0} the
  // first chunk would still fit the size (4 + 4 = 8), so its place alone is wrong. In {0, 6} the
  // second would also run past the end (6 + 4 = 10), yet the message expected is the one about
  // place.
  const struct {
    uint64_t first, second;
  } cases[] = {{4, 0}, {0, 0}, {0, 6}, {0, 2}};  // sent late, twice, with a gap, overlapping
  for (const auto& c : cases) {
    Json start = call({{"action", "uploadStart"}, {"name", "Writ.pdf"}, {"size", "8"}});
    std::string token = start["data"]["upload"];
    files.put("tmp/a.part", "%PDF");
    files.put("tmp/b.part", "-1.4");
    Status first = app->receiveUpload("one", token, c.first, "tmp/a.part");
    // Once the first chunk is refused the upload has ended, so the second is not sent and the
    // first refusal is the one compared. Sending it anyway would test a closed upload instead.
    Status second = first ? app->receiveUpload("one", token, c.second, "tmp/b.part") : first;
    EXPECT_EQ(second.message(), "Writ.pdf arrived with a part out of place. Choose it again.")
        << c.first << " then " << c.second;
    EXPECT_FALSE(files.has("tmp/upload-" + token + ".part"));
    (void)files.remove("tmp/a.part");
    (void)files.remove("tmp/b.part");
  }
}

TEST_F(FileIntake, AFileThatWouldFillTheDiskIsRefusedBeforeItIsSent) {
  signIn();
  files.put("cases.json", std::string(10 << 20, ' '));  // a 10 MB practice
  files.setFree((uint64_t{300} << 20));
  // 300 MB free, 276 MB kept: 24 MB may come, 25 MB may not.
  Json fits =
      call({{"action", "uploadStart"}, {"name", "a.pdf"}, {"size", std::to_string(24 << 20)}});
  // Exactly at the boundary: 300 - 24 leaves 276 MB, the whole reserve, and that is still allowed.
  EXPECT_TRUE(fits["data"].contains("upload")) << fits.dump();
  Json refused = call({{"action", "uploadStart"},
                       {"name", "Bank statement.pdf"},
                       {"size", std::to_string(25 << 20)}});
  EXPECT_EQ(refused["error"],
            "Bank statement.pdf needs 25.0 MB and the disk has 300.0 MB free; Dockwell keeps "
            "276.0 MB free so that your cases can always be saved. Free some space and try again.");
  // The shift is done on a 64-bit value because 1 << 40 does not fit an int. The backup is exactly
  // as large as the free space, so it is refused for leaving no reserve. Sent for restoreChosen,
  // it meets the disk message and not the 512 MB one that big.pdf was given.
  files.setFree(uint64_t{1} << 40);
  Json backup = call({{"action", "uploadStart"},
                      {"name", "practice.dwbackup"},
                      {"size", std::to_string(uint64_t{1} << 40)},
                      {"for", "restoreChosen"}});
  EXPECT_THAT(backup["error"].get<std::string>(),
              HasSubstr("practice.dwbackup needs 1024.0 GB and the disk has 1024.0 GB free"));
}

TEST_F(FileIntake, ANameIsKeptWithoutWhatCouldDisguiseIt) {
  signIn();
  std::string id = idOfRef("DW/2026/0003");
  call({{"action", "open"}, {"id", id}});
  // U+202E makes the text after it display from right to left, so this name would appear as
  // "Writxcod.exe.pdf" although it ends in .docx. Only that character is dropped; the rest of the
  // name is kept as sent.
  call({{"action", "ingest"},
        {"uploads", {send("Writ\u202Efdp.exe.docx", writOf("LD/905/CMD/2026"))}}});
  finished();
  ASSERT_EQ(saved().find(id)->docs.size(), 1u);
  EXPECT_EQ(saved().find(id)->docs[0].name, "Writfdp.exe.docx");
}

TEST_F(FileIntake, AChunkTheDiskCouldNotTakeEndsTheUploadAndLeavesNothing) {
  signIn();
  std::string id = idOfRef("DW/2026/0003");
  call({{"action", "open"}, {"id", id}});
  Json start = call({{"action", "uploadStart"}, {"name", "Writ.pdf"}, {"size", "8"}});
  std::string token = start["data"]["upload"];
  files.put("tmp/first.part", "%PDF");
  files.put("tmp/second.part", "-1.4");
  ASSERT_TRUE(app->receiveUpload("one", token, 0, "tmp/first.part"));
  // Set after the first chunk has been taken, so that the failure falls on adding the second to
  // the part already on disk.
  files.fail("append:tmp/upload-");
  EXPECT_THAT(
      app->receiveUpload("one", token, 4, "tmp/second.part").message(),
      ::testing::MatchesRegex("Writ.pdf could not be received: tmp/upload-[0-9a-f]+\\.part: "
                              "No space left on device\\."));
  EXPECT_FALSE(files.has("tmp/upload-" + token + ".part"));
  // The failed upload's token is no longer known, so ingest answers with the error at once and
  // there is no finished() to wait for.
  EXPECT_EQ(call({{"action", "ingest"}, {"uploads", {token}}})["error"],
            "The files did not arrive. Choose them again.");
  EXPECT_TRUE(saved().find(id)->docs.empty());
}

TEST_F(FileIntake, AFiledUploadIsMovedIntoTheStoreNotWrittenAgain) {
  signIn();
  std::string id = idOfRef("DW/2026/0003");
  call({{"action", "open"}, {"id", id}});
  // A store that can take files only by moving them.
  files.fail("write:documents/");
  // Made once: a zip written a second later holds another time.
  const std::string writ = writOf("LD/905/CMD/2026");
  call({{"action", "ingest"}, {"uploads", {send("Writ.docx", writ)}}});
  ASSERT_TRUE(finished().contains("modal"));
  ASSERT_EQ(saved().find(id)->docs.size(), 1u);
  // Compares the stored bytes with the very string that was sent, and the empty tmp folder below
  // shows that no second copy stayed behind.
  EXPECT_EQ(files.get("documents/" + saved().find(id)->docs[0].id + ".bin"), writ);
  EXPECT_TRUE(files.under("tmp").empty());
}

TEST_F(FileIntake, AnUploadNeverTakenGoesWithItsSession) {
  signIn("one");
  send("writ.pdf", "%PDF-1.4 not filed", "one");
  // Counts only upload parts, adding each comparison as 0 or 1, so other files under tmp do not
  // disturb the totals.
  auto uploads = [&] {
    size_t n = 0;
    for (auto& path : files.under("tmp")) n += path.starts_with("tmp/upload-");
    return n;
  };
  ASSERT_EQ(uploads(), 1u);
  // Twelve idle hours later the session is forgotten when the next page
  // comes, and its upload with it.
  PinnedClock later{localNoon("2026-12-16")};
  app->openSession(SessionLife::untilIdle);
  EXPECT_EQ(uploads(), 0u);
  // Signing out takes them at once.
  signIn("two");
  send("writ.pdf", "%PDF-1.4 not filed", "two");
  ASSERT_EQ(uploads(), 1u);
  call({{"action", "signout"}}, "two");
  EXPECT_EQ(uploads(), 0u);
}

TEST_F(FileIntake, TheNewCaseFormIsFilledFromItsDocumentsAndCancelDropsTheirBytes) {
  signIn();
  call({{"action", "newCase"}});
  Json tokens = {send("Writ.docx", writOf("LD/4/GCM/2026"))};
  // The form's present values travel with the files. The writ's own suit number, LD/4/GCM/2026,
  // must not replace "typed", while the empty case name is filled from the parties.
  call({{"action", "formFiles"}, {"uploads", tokens}, {"client", "Tolu Ade"}, {"suit", "typed"}});
  Json done = finished();
  std::string form = done["set"]["case-form"];
  EXPECT_THAT(form, HasSubstr("value=\"Tolu Ade v. Eko Homes Ltd\""));
  EXPECT_THAT(form, HasSubstr("name=\"suit\" value=\"typed\""));  // typed text is kept
  EXPECT_THAT(form, HasSubstr("1 document ready to file. Filled in 2 details; please check them."));
  // The bytes are stored before any case exists, so cancelling has to remove them or they would
  // belong to nothing.
  EXPECT_THAT(files.under("documents"), ::testing::Not(::testing::IsEmpty()));
  call({{"action", "cancelCase"}});
  app->flush();
  EXPECT_THAT(files.under("documents"), ::testing::IsEmpty());
}

TEST_F(FileIntake, ACaseIsNotSavedWhileItsDocumentsAreReadAndNoneIsDroppedSilently) {
  signIn();
  // Reading is held at the upload until the test lets it go.
  std::promise<void> reading, go;
  std::shared_future<void> going = go.get_future().share();
  std::atomic<bool> first{true};
  // Blocks the first read of an upload and lets everything else through. The order of the
  // conditions matters: first is exchanged only when operation and path match, so unrelated file
  // access does not use it up. Later reads must return early because setting a promise twice
  // throws.
  auto hold = [&](const std::string& op, const std::string& path) {
    if (op != "read" || !path.starts_with("tmp/upload-") || !first.exchange(false)) return;
    reading.set_value();
    going.wait();
  };
  call({{"action", "newCase"}});
  Json tokens = {send("Writ.docx", writOf("LD/4/GCM/2026"))};
  files.setBefore(hold);
  call({{"action", "formFiles"}, {"uploads", tokens}});
  // Waits until the reader is really inside the hook; without this, saveCase could run before
  // reading began and the refusal would depend on timing.
  reading.get_future().wait();
  size_t cases = saved().cases.size();
  Json refused = call({{"action", "saveCase"}, {"name", "Tolu Ade v. Eko Homes"}});
  EXPECT_EQ(refused["text"]["cf-err"],
            "Wait until the documents are read: they are filed with the case.");
  // Must come before finished(), since the reader is blocked until then and no result could
  // arrive.
  go.set_value();
  finished();
  // The hook captures locals of this test by reference, so it is removed before they go out of
  // scope.
  files.setBefore(nullptr);
  Json made = call({{"action", "saveCase"}, {"name", "Tolu Ade v. Eko Homes"}, {"reviewed", "on"}});
  EXPECT_EQ(made["toast"], "Case created with 1 document");
  ASSERT_EQ(saved().cases.size(), cases + 1);
  EXPECT_EQ(saved().cases.back().docs.size(), 1u);

  // The form closed while the files are read: the user is told they were
  // not filed.
  std::promise<void> reading2, go2;
  // A promise can be fulfilled only once, so the second round needs a new pair, and first is set
  // back to true before the new hook is installed.
  std::shared_future<void> going2 = go2.get_future().share();
  first = true;
  call({{"action", "newCase"}});
  tokens = {send("Writ.docx", writOf("LD/5/GCM/2026"))};
  files.setBefore([&](const std::string& op, const std::string& path) {
    if (op != "read" || !path.starts_with("tmp/upload-") || !first.exchange(false)) return;
    reading2.set_value();
    going2.wait();
  });
  call({{"action", "formFiles"}, {"uploads", tokens}});
  reading2.get_future().wait();
  // The form is closed while the read is still held, so the document becomes ready with no form to
  // receive it.
  call({{"action", "cancelCase"}});
  go2.set_value();
  EXPECT_EQ(finished()["error"],
            "1 document was read after the new-case form was closed, and not filed. Add it to "
            "the case again.");
  files.setBefore(nullptr);
}

TEST_F(FileIntake, ACaseMadeFromItsDocumentsTicksTheirItems) {
  signIn();
  call({{"action", "newCase"}});
  Json tokens = {send("Writ.docx", writOf("LD/4/GCM/2026"))};
  call({{"action", "formFiles"}, {"uploads", tokens}});
  finished();
  // No applyReview call is made here: saving the form both attaches the document and ticks the
  // item it satisfies.
  Json made =
      call({{"action", "saveCase"}, {"name", "Tolu Ade v. Eko Homes Ltd"}, {"side", "plaintiff"}});
  EXPECT_EQ(made["toast"], "Case created with 1 document");
  PracticeData data = saved();
  const Case& c = data.cases.back();
  EXPECT_TRUE(c.checks.isDone("com-0"));
  ASSERT_EQ(c.docs.size(), 1u);
  EXPECT_TRUE(files.has("documents/" + c.docs[0].id + ".bin"));
}

TEST_F(FileIntake, ARegisterImportsItsRows) {
  signIn();
  // Of three rows one is imported: the second has no case name, and the third carries a suit
  // number the practice already lists.
  std::string csv =
      "Case name,Suit No.,Division\r\nOjo v. Eko Bank,LD/77/GCM/2026,Ikeja\r\n"
      ",LD/78/GCM/2026,Ikeja\r\nGreenfield v. Coastline,LD/2741/GCM/2026,Ikeja\r\n";
  call({{"action", "importRegister"}, {"uploads", {send("register.csv", csv)}}});
  Json done = finished();
  EXPECT_EQ(done["toast"], "Imported 1 case, skipped 2 (no name or suit no. already listed)");
  EXPECT_THAT(done["set"]["list-body"].get<std::string>(), HasSubstr("Ojo v. Eko Bank"));
  EXPECT_EQ(saved().cases.back().ref, "DW/2026/0008");
  EXPECT_FALSE(done.contains("modal"));
}

// A register in the form many registries keep: the parties in their own
// columns, a case number, another court. Its case acts against the sample
// practice's client, and the report says so.
TEST_F(FileIntake, ARegisterReportsPossibleConflicts) {
  signIn();
  std::string csv =
      "Case Number,Claimant,Defendant,Court\r\n"
      "Ld/77/gcm/2026,Coastline Builders Ltd,Greenfield Properties Ltd,Court of Appeal\r\n";
  call({{"action", "importRegister"}, {"uploads", {send("register.csv", csv)}}});
  Json done = finished();
  EXPECT_EQ(done["toast"], "Imported 1 case");
  PracticeData stored = saved();
  // Refers into stored, which therefore has to stay alive and unchanged while c is used.
  const Case& c = stored.cases.back();
  // The number is given as "Ld/77/gcm/2026" and is kept in capitals. The case name has no column
  // of its own, so it is joined from claimant and defendant with "v." between them.
  EXPECT_EQ(c.suit, "LD/77/GCM/2026");
  EXPECT_EQ(c.name, "Coastline Builders Ltd v. Greenfield Properties Ltd");
  EXPECT_EQ(c.court, "Court of Appeal");
  std::string report = done["modal"].get<std::string>();
  EXPECT_THAT(report, HasSubstr("Possible conflicts in the imported cases"));
  // The imported defendant is the practice's client in an existing case, with the sides reversed.
  // The conflict is reported beside the import and does not prevent it, as the toast above still
  // counts one case.
  EXPECT_THAT(report, HasSubstr("Greenfield Properties Ltd matches your client in Greenfield "
                                "Properties Ltd v. Coastline Builders Ltd"));
}

}  // namespace
}  // namespace dw
