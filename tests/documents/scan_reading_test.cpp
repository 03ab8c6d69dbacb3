/*
 * Pages are built in memory from lines of text or a picture, wrapped as PDFs and read through
 * readFile or readFiles. Scans are held against the same lines typed, then against the page limit
 * and against pictures that are damaged or hold no words. The last test calls the text mends one
 * by one, then parseDetails, which applies them only when told that its text comes from a scan.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/caption_rules.h"
#include "documents/read_files.h"
#include "documents/reading_json.h"
#include "documents/scan_mends.h"
#include "fake_files.h"
#include "formats/scan_fixture.h"

namespace dw {
namespace {

// Names no judge and no hearing, so the expected details leave judge and next unset even though
// the last line carries a date.
const std::vector<std::string> kClaim = {
    "IN THE HIGH COURT OF LAGOS STATE",
    "IN THE LAGOS JUDICIAL DIVISION",
    "SUIT NO. LD/1188/GCM/2025",
    "BETWEEN",
    "ADEWALE OKONKWO ........ CLAIMANT",
    "AND",
    "FIRST MERIDIAN BANK PLC ........ DEFENDANT",
    "STATEMENT OF CLAIM",
    "1. The Claimant is a trader at Idumota Market, Lagos.",
    "2. The Defendant is a bank licensed to carry on banking business in Nigeria.",
    "DATED THIS 14TH DAY OF OCTOBER, 2025",
};

// Names no parties, so no case name is expected. The adjourned date, "14th January, 2027", must
// come out in next as 2027-01-14.
const std::vector<std::string> kNotice = {
    "IN THE HIGH COURT OF LAGOS STATE",
    "IN THE IKORODU JUDICIAL DIVISION",
    "SUIT NO: ID/220/GCM/2026",
    "HEARING NOTICE",
    "BEFORE HON. JUSTICE S. M. FASHOLA, J.",
    "TAKE NOTICE that this suit has been adjourned to 14th January, 2027",
    "for hearing at 9 o'clock in the forenoon.",
};

// A scan reads as its typed twin does: every field, the type, the tab, the
// date and the checklist items it suggests; and it says it was a scan.
TEST(ScanReading, AScanReadsAsItsTypedTwin) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool rough;
    int turned;
    CaseDetails fields;  // what the typed page gives
  };
  // Fields left unset in these records are compared too, so a reading that fills in a field the
  // page does not give fails the test.
  CaseDetails writ;
  writ.name = "Greenfield Properties Ltd v. Coastline Builders Ltd";
  writ.suit = "LD/2741/GCM/2026";
  writ.court = "Ikeja Division";
  writ.judge = "Hon. Justice A. O. Adebayo-Williams";
  CaseDetails claim;
  claim.name = "Adewale Okonkwo v. First Meridian Bank Plc";
  claim.suit = "LD/1188/GCM/2025";
  claim.court = "Lagos Division";
  CaseDetails notice;
  notice.suit = "ID/220/GCM/2026";
  notice.court = "Ikorodu Division";
  notice.judge = "Hon. Justice S. M. Fashola";
  notice.next = "2027-01-14";
  const Case cases[] = {
      {"writ", fixtures::kWritLines, false, 0, writ},
      {"rough writ", fixtures::kWritLines, true, 0, writ},
      {"statement of claim", kClaim, true, 0, claim},
      {"hearing notice", kNotice, true, 0, notice},
      {"writ fed in sideways", fixtures::kWritLines, true, 90, writ},
  };
  for (const Case& c : cases) {
    auto typed = readFile({"typed.pdf", fixtures::pdfOf({{c.lines}})});
    ASSERT_TRUE(typed) << c.what;
    // The typed reading is held to the fixed values first. Without this, a typed page and a scan
    // misread in the same way would still agree below.
    for (Field f : FIELDS) EXPECT_EQ(typed->fields[f], c.fields[f]) << c.what << " " << fieldKey(f);
    EXPECT_FALSE(typed->fromScan());

    // The values go in by position. The one clean case ends with 80 and the rough ones with 50.
    fixtures::ScanSpec spec{c.lines, c.rough, c.turned, c.rough ? 50 : 80};
    auto scan = readFile({"scan.pdf", fixtures::scannedPdf({spec})});
    ASSERT_TRUE(scan) << c.what << ": " << scan.message();
    EXPECT_TRUE(scan->fromScan()) << c.what;
    for (Field f : FIELDS)
      EXPECT_EQ(scan->fields[f], typed->fields[f]) << c.what << " " << fieldKey(f);
    // The table holds no expected values for the type, section, date and ticks, so these checks
    // ask only that both readings agree.
    EXPECT_EQ(scan->doc.type, typed->doc.type) << c.what;
    EXPECT_EQ(scan->doc.section, typed->doc.section) << c.what;
    EXPECT_EQ(scan->doc.date, typed->doc.date) << c.what;
    EXPECT_EQ(scan->ticks, typed->ticks) << c.what;
  }
}

TEST(ScanReading, OnlyTheFirstFourPagesAreReadAndEachIsTold) {
  fixtures::ScanSpec page{{"IN THE HIGH COURT OF LAGOS STATE", "WITNESS STATEMENT ON OATH"}};
  // Five pages, one more than are read, so that the limit shows.
  std::string pdf = fixtures::scannedPdf({page, page, page, page, page});
  std::vector<std::string> told;
  FakeFiles files;
  DocumentStore store(files);
  // The callback gathers the progress lines in the order they are told: one for the file, then one
  // for each page recognised. Their "of 4" counts the pages to be read, not the five in the file.
  ReadingBatch batch =
      readFiles({{"w.pdf", pdf}}, store, [&](const std::string& t) { told.push_back(t); });
  ASSERT_EQ(batch.results.size(), 1u);
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Reading w.pdf\u2026",
                      "Reading the scanned pages of w.pdf (page 1 of 4)\u2026",
                      "Reading the scanned pages of w.pdf (page 2 of 4)\u2026",
                      "Reading the scanned pages of w.pdf (page 3 of 4)\u2026",
                      "Reading the scanned pages of w.pdf (page 4 of 4)\u2026",
                  }));
  EXPECT_EQ(batch.results[0].recognised.size(), 4u);
  // The page count still covers the whole file, including the fifth page that was not recognised.
  EXPECT_EQ(batch.results[0].doc.pages, 5);
  // `dockwell inspect` names the pages recognised.
  EXPECT_THAT(readingJson("w.pdf", batch.results[0]),
              ::testing::HasSubstr("\"date\": \"\", \"recognised\": [1, 2, 3, 4], \"fields\""));

  // Without recognition the scan reads as nothing, as before.
  ExtractOptions off;
  off.ocr = false;
  auto plain = readFile({"w.pdf", pdf}, off);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->fromScan());
  EXPECT_TRUE(plain->fields.empty());
  // With nothing recognised the key is left out altogether, not written as an empty list.
  EXPECT_THAT(readingJson("w.pdf", plain), ::testing::Not(::testing::HasSubstr("recognised")));
}

// A page whose picture is damaged is passed over; the pages around it are
// read.
TEST(ScanReading, ADamagedPictureFailsItsPageOnly) {
  fixtures::ScanSpec writ{fixtures::kWritLines};
  GreyImage picture = fixtures::scannedPicture(writ);
  fixtures::PdfPage good;
  good.jpeg = fixtures::greyJpegOf(picture, 80);
  good.jpegWidth = picture.width;
  good.jpegHeight = picture.height;
  fixtures::PdfPage damaged = good;
  // The picture keeps the first 600 bytes of the good JPEG, so it starts as a real one, and filler
  // takes the place of the rest. The width and height copied from the good page stay as they were.
  damaged.jpeg = good.jpeg.substr(0, 600) + std::string(5000, '\x7f');
  // The damaged page comes first, so the suit number can be found only if reading goes on after
  // the failure.
  auto result = readFile({"mixed.pdf", fixtures::pdfOf({damaged, good})});
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(result->fields.suit, "LD/2741/GCM/2026");
  ASSERT_FALSE(result->recognised.empty());
  // Only the last entry is checked, which leaves open whether page 1 has an entry of its own.
  EXPECT_EQ(result->recognised.back().page, 2);
}

// A scan of nothing legible gives the ordinary outcome: nothing invented.
TEST(ScanReading, APictureWithoutWordsReadsAsNothing) {
  fixtures::PdfPage grey;
  grey.jpeg = fixtures::grayJpeg(1240, 1754);
  grey.jpegWidth = 1240;
  grey.jpegHeight = 1754;
  // Finding no words is not an error: the result holds, with empty fields and the general document
  // type.
  auto result = readFile({"photo.pdf", fixtures::pdfOf({grey})});
  ASSERT_TRUE(result) << result.message();
  EXPECT_TRUE(result->fields.empty());
  EXPECT_EQ(result->doc.type, "Exhibit / document");
}

TEST(ScanMends, UndoWhatOcrDoesToTheFields) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In these rows letters become digits only in parts that already hold a digit: "274l" gives 2741
  // and "2O26" gives 2026, while GCM and SOS stay.
  for (const Case& c :
       {Case{"LD/274l/GCM/2O26", "LD/2741/GCM/2026"}, Case{"ID/22O/GCM/2026", "ID/220/GCM/2026"},
        Case{"LD/1S88/2025", "LD/1588/2025"}, Case{"LD/2741/GCM/2026", "LD/2741/GCM/2026"},
        Case{"LD/2741/SOS/2026", "LD/2741/SOS/2026"},  // letters stay letters
        Case{"OS/2741/2026", "OS/2741/2026"}})         // and so does the prefix
    EXPECT_EQ(mendSuitDigits(c.in), c.out) << c.in;
  // "V ." with a space before its stop is taken for versus, but the "V." in "Victor V. Okafor" is
  // an initial and keeps its capital.
  for (const Case& c : {Case{"Ade Bola v, Eko Ltd", "Ade Bola v. Eko Ltd"},
                        Case{"Ade Bola V . Eko Ltd", "Ade Bola v. Eko Ltd"},
                        Case{"Ade Bola y. Eko Ltd", "Ade Bola v. Eko Ltd"},
                        Case{"Ade Bola v. Eko Ltd", "Ade Bola v. Eko Ltd"},
                        Case{"Victor V. Okafor", "Victor V. Okafor"}})
    EXPECT_EQ(mendVersus(c.in), c.out) << c.in;
  // The letter put in follows the case of its word: "Adeyem1" gets a small i, "ADEYEM1" a capital
  // I. Whole numbers stay, as do the two digits that end "Eko12".
  for (const Case& c :
       {Case{"Babatunde Adeyem1 v. Lekki Gardens Ltd", "Babatunde Adeyemi v. Lekki Gardens Ltd"},
        Case{"ADEYEM1 v. 0KAFOR", "ADEYEMI v. 0KAFOR"},  // a first digit stays
        Case{"Bab5on Ltd", "Babson Ltd"}, Case{"Ch1d1 Eze", "Chidi Eze"},
        Case{"Zenith 2000 Ltd", "Zenith 2000 Ltd"},
        Case{"Plot 15 Ventures v. A1 Foods", "Plot 15 Ventures v. A1 Foods"},
        Case{"Lagos 2027 Ltd", "Lagos 2027 Ltd"}, Case{"Eko12 Ltd", "Eko12 Ltd"},
        Case{"7Up Bottling Co", "7Up Bottling Co"}})
    EXPECT_EQ(mendNameLetters(c.in), c.out) << c.in;
  // Stray marks go from the ends of lines, while the line breaks and the spaces inside the suit
  // number stay. Those spaces are closed up only in parseDetails, as the checks below show.
  EXPECT_EQ(mendScanLines("IN THE IKEJA JUDICIAL DIVISION |\nSUIT NO: LD/ 2741 /GCM/2026 .\nA B\n"),
            "IN THE IKEJA JUDICIAL DIVISION\nSUIT NO: LD/ 2741 /GCM/2026\nA B\n");

  // In the rules, for scanned text only.
  const char* text =
      "IN THE HIGH COURT OF LAGOS STATE '\nSUIT NO: LD/ 274l /GCM/2O26 ~\n"
      "GREENFIELD PROPERTIES LTD v, COASTLINE BUILDERS LTD\n";
  CaseDetails scan = parseDetails(text, TextSource::scan);
  EXPECT_EQ(scan.suit, "LD/2741/GCM/2026");
  CaseDetails typed = parseDetails(text);
  // Read as typed, the same text keeps its misread letters, with l raised to L, and the stray "~"
  // is drawn into the number.
  EXPECT_EQ(typed.suit, "LD/274L/GCM/2O26~");
  // In running text the number must end before "at the registry", even though the spaces within it
  // are closed up.
  EXPECT_EQ(parseDetails("Filed under LD/ 274l /GCM/2026 at the registry", TextSource::scan).suit,
            "LD/2741/GCM/2026");
}

}  // namespace
}  // namespace dw
