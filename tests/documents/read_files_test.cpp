/*
 * Runs readFiles and readFile on files built in memory and compares what comes back: document
 * details, fields found in the text, error lines and stored bytes. FakeFiles lies under the
 * DocumentStore, so a test can look up what was written or make the write fail, and PinnedClock
 * fixes the time that ends in `added`. The tests of a single file call readFile, which needs no
 * store, and two kinds of its result, a reading and a failure, go on to readingJson.
 */
#include "documents/read_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/text.h"
#include "documents/fixtures.h"
#include "documents/reading_json.h"
#include "fake_files.h"

namespace dw {
namespace {

using ::testing::HasSubstr;

const char* kWrit =
    "IN THE HIGH COURT OF LAGOS STATE\nIN THE IKEJA JUDICIAL DIVISION\n"
    "SUIT NO: LD/2741/GCM/2026\nWRIT OF SUMMONS\nDATED THIS 2ND DAY OF MARCH, 2026\n";

TEST(ReadFiles, ReadsStoresAndGoesOnPastFailures) {
  PinnedClock clock(1772452800000);
  FakeFiles files;
  DocumentStore store(files);
  std::vector<std::string> busy;
  std::vector<UploadedFile> upload = {
      {"writ.pdf",
       fixtures::pdfOf({{{"IN THE HIGH COURT OF LAGOS STATE", "WRIT OF SUMMONS",
                          "SUIT NO: LD/2741/GCM/2026", "DATED THIS 2ND DAY OF MARCH, 2026"}}})},
      {"old.doc", "whatever"},
      {"claim.docx",
       fixtures::docxOf(fixtures::para("STATEMENT OF CLAIM") + fixtures::para("Client: ADE BOLA"))},
  };
  // The callback is told of old.doc too, although that file is then refused.
  ReadingBatch batch = readFiles(upload, store, [&](const std::string& t) { busy.push_back(t); });

  EXPECT_EQ(busy, (std::vector<std::string>{"Reading writ.pdf\u2026", "Reading old.doc\u2026",
                                            "Reading claim.docx\u2026"}));
  // A refused file leaves no gap in the results, so their indexes don't follow the upload:
  // results[1] is upload[2].
  ASSERT_EQ(batch.results.size(), 2u);
  EXPECT_EQ(batch.errors, (std::vector<std::string>{
                              "old.doc is an older Word format (.doc). Open it in Word, save it as "
                              ".docx, then upload it again."}));
  const CaseDocument& writ = batch.results[0].doc;
  EXPECT_TRUE(isUuid(writ.id));
  EXPECT_EQ(writ.name, "writ.pdf");
  EXPECT_EQ(writ.kind, "pdf");
  EXPECT_EQ(writ.size, static_cast<int64_t>(upload[0].bytes.size()));
  EXPECT_EQ(writ.type, "Writ of summons");
  EXPECT_EQ(writ.section, "A");
  // Worked out from the words in the page, "2ND DAY OF MARCH, 2026".
  EXPECT_EQ(writ.date, "2026-03-02");
  EXPECT_EQ(writ.include, true);
  EXPECT_EQ(writ.pages, 1);
  EXPECT_EQ(writ.added, 1772452800000);
  EXPECT_EQ(batch.results[0].fields.suit, "LD/2741/GCM/2026");
  EXPECT_EQ(batch.results[0].ticks.plaintiff, std::vector<std::string>{"com-0"});
  // The original bytes are kept unchanged, under a path made from the document's new id.
  EXPECT_EQ(files.get(DocumentStore::docPath(writ.id)), upload[0].bytes.view());

  const ReadingResult& claim = batch.results[1];
  EXPECT_EQ(claim.doc.kind, "docx");
  // A page count is given for the PDF but not for a Word file.
  EXPECT_EQ(claim.doc.pages, std::nullopt);
  EXPECT_EQ(claim.doc.type, "Statement of claim");
  EXPECT_EQ(claim.fields.client, "Ade Bola");
  EXPECT_NE(claim.doc.id, writ.id);
}

TEST(ReadFiles, AFailedWriteMakesTheFileUnreadable) {
  FakeFiles files;
  files.failing.insert("write");
  DocumentStore store(files);
  // When the store can't write, the file gives an error carrying the system's message and no
  // result.
  ReadingBatch batch = readFiles({{"a.csv", "Suit no,LD/1/2026"}}, store);
  EXPECT_TRUE(batch.results.empty());
  ASSERT_EQ(batch.errors.size(), 1u);
  EXPECT_THAT(batch.errors[0], HasSubstr("No space left on device"));
}

TEST(ReadFiles, TheRegisterRecordOverlaysTheTextDetails) {
  // The text gives suit LD/9/2026 from the labelled line "Suit no: …" of the
  // first row; the register below its heading row gives LD/1/2026 and wins.
  std::string csv =
      "Suit no,LD/9/2026\n"
      "Case name,Suit no,Division\n"
      "Ade v. Obi,ld/1/2026,\n";
  auto result = readFile({"reg.csv", csv});
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(result->fields.suit, "LD/1/2026");
  EXPECT_EQ(result->fields.name, "Ade v. Obi");
  // The register's Division cell is empty, and an empty cell yields no court.
  EXPECT_EQ(result->fields.court, std::nullopt);
  EXPECT_EQ(result->doc.kind, "xlsx");
  EXPECT_EQ(result->doc.pages, std::nullopt);
}

TEST(InspectLine, PrintsOneJsonObject) {
  auto result = readFile({"writ.docx", fixtures::docxOf(fixtures::para(kWrit))});
  ASSERT_TRUE(result);
  // The name printed is the one passed to readingJson, not the one the file was read under. There
  // is no "pages" key, since a Word file has no count.
  EXPECT_EQ(readingJson("dir/writ.docx", result),
            "{\"file\": \"dir/writ.docx\", \"kind\": \"docx\", \"type\": \"Writ of summons\", "
            "\"section\": \"A\", \"date\": \"2026-03-02\", \"fields\": {\"suit\": "
            "\"LD/2741/GCM/2026\", \"court\": \"Ikeja Division\"}, \"ticks\": {\"plaintiff\": "
            "[\"com-0\"], \"defendant\": []}}");
  EXPECT_EQ(
      readingJson("notes", readFile({"notes", ""})),
      "{\"file\": \"notes\", \"error\": \"notes is not a Word (.docx), PDF or Excel file.\"}");
  auto pdf = readFile({"w.pdf", fixtures::pdfOf({{{"WRIT OF SUMMONS"}}, {{"\"quoted\""}}})});
  ASSERT_TRUE(pdf);
  EXPECT_THAT(readingJson("w.pdf", pdf), HasSubstr("\"kind\": \"pdf\", \"pages\": 2, \"type\""));
}

}  // namespace
}  // namespace dw
