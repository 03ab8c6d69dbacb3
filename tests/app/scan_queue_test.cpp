// The scanned pages past the first four, recognised in the background after
// filing: kept beside the document, gone with it, and recognised again when
// missing at start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "documents/scan_words.h"
#include "formats/scan_fixture.h"

namespace dw {
namespace {

using ::testing::HasSubstr;

using ScanQueueTest = AppFixture;

// Six pages: a scanned writ, two typed pages, and scans on pages 4 and 6.
std::string sixPages() {
  auto scan = [](const std::string& heading) {
    return fixtures::scannedPicture({{heading, "SUIT NO: LD/2741/GCM/2026"}});
  };
  std::vector<fixtures::PdfPage> pages;
  auto picture = [&](const GreyImage& g) {
    fixtures::PdfPage p;
    p.jpeg = fixtures::greyJpegOf(g, 80);
    p.jpegWidth = g.width;
    p.jpegHeight = g.height;
    return p;
  };
  pages.push_back(picture(fixtures::scannedPicture({fixtures::kWritLines})));
  pages.push_back({{"Typed page two of the bundle of exhibits"}});
  pages.push_back({{"Typed page three of the bundle of exhibits"}});
  pages.push_back(picture(scan("EXHIBIT FOUR")));
  pages.push_back({{"Typed page five of the bundle of exhibits"}});
  pages.push_back(picture(scan("EXHIBIT SIX")));
  return fixtures::pdfOf(pages);
}

TEST_F(ScanQueueTest, ThePagesPastTheFourthAreReadLaterAndGoWithTheDocument) {
  signIn();
  std::string id = idOfRef("DW/2026/0002");
  call({{"action", "open"}, {"id", id}});
  call({{"action", "ingest"}, {"uploads", {send("Exhibits.pdf", sixPages())}}});
  ASSERT_TRUE(finished().contains("modal"));
  app->waitForScans();

  std::string docId = saved().find(id)->docs.at(0).id;
  ASSERT_TRUE(files.has(DocumentStore::wordsPath(docId)));
  ScanWords words = parseScanWords(files.files[DocumentStore::wordsPath(docId)]);
  EXPECT_TRUE(words.done);
  ASSERT_EQ(words.pages.size(), 3u);
  EXPECT_EQ(words.pages[0].page, 1);
  EXPECT_EQ(words.pages[1].page, 4);
  EXPECT_EQ(words.pages[2].page, 6);
  EXPECT_THAT(words.pages[1].words.text(), HasSubstr("EXHIBIT FOUR"));
  EXPECT_THAT(words.pages[2].words.text(), HasSubstr("EXHIBIT SIX"));
  EXPECT_EQ(words.pages[2].words.dpi, 200);
  // Derived data: never in the practice's own file.
  EXPECT_THAT(files.files["cases.json"], ::testing::Not(HasSubstr("EXHIBIT SIX")));

  // Missing at start (a restore, another computer): read again.
  files.files.erase(DocumentStore::wordsPath(docId));
  restartWith(saved());
  app->waitForScans();
  EXPECT_EQ(parseScanWords(files.files[DocumentStore::wordsPath(docId)]).pages.size(), 3u);

  // Removed, the document takes its words with it.
  signIn();
  call({{"action", "open"}, {"id", id}});
  call({{"action", "removeDocument"}, {"id", docId}});
  EXPECT_FALSE(files.has(DocumentStore::wordsPath(docId)));
  EXPECT_FALSE(files.has(DocumentStore::docPath(docId)));
}

TEST(ScanWordsLines, ALineCutShortIsIgnoredAndReadingResumesAfterTheLastWholeOne) {
  RecognisedPage page{3, {}};
  page.words.dpi = 200;
  page.words.width = 1654;
  page.words.height = 2339;
  page.words.words = {{"SUIT", 10, 20, 60, 40, true}, {"NO:\"\\", 70, 20, 110, 40, false}};
  std::string kept = pageLine(page) + throughLine(4);
  ScanWords back = parseScanWords(kept + "{\"page\": 5, \"wor");
  EXPECT_FALSE(back.done);
  EXPECT_EQ(back.through, 4);
  ASSERT_EQ(back.pages.size(), 1u);
  EXPECT_EQ(back.pages[0].words.text(), "SUIT NO:\"\\\n");
  EXPECT_EQ(back.pages[0].words.width, 1654);
  EXPECT_TRUE(parseScanWords(kept + doneLine()).done);
  // Hostile or damaged lines are passed over.
  EXPECT_TRUE(parseScanWords("not json\n{\"page\": \"x\"}\n[1,2]\n").pages.empty());
}

}  // namespace
}  // namespace dw
