/*
 * Builds documents in memory with the fixtures, passes them to extractFile, and in two tests to
 * readFile, and checks the kind, text, page count, fields or refusal message that comes back. The
 * first tests cover how a reader is chosen, by content and, for plain bytes, by extension. The
 * later ones cover how much text is kept, scans without text, and case registers in CSV form.
 */
#include "documents/extract.h"

#include <gtest/gtest.h>

#include "base/plain_text.h"
#include "documents/doc_types.h"
#include "documents/fixtures.h"
#include "documents/read_files.h"

namespace dw {
namespace {

using fixtures::pdfOf;
using fixtures::PdfPage;

// The same CSV bytes go in under each name, so a different result can come from the name alone.
// The last extension counts, in either letter case: register.csv.pdf is tried as a PDF and fails,
// while register.CSV is read.
TEST(ExtractFile, KindFollowsTheExtensionOfAPlainFile) {
  struct Row {
    const char* name;
    const char* message;  // "" when the file is read
  };
  std::string csv = "Suit no,LD/1/2026\n";
  for (auto row : {
           Row{"notes", "notes is not a Word (.docx), PDF or Excel file."},
           Row{"scan.jpg", "scan.jpg is not a Word (.docx), PDF or Excel file."},
           Row{"old.DOC",
               "old.DOC is an older Word format (.doc). Open it in Word, save it as .docx, then "
               "upload it again."},
           Row{"register.CSV", ""},
           Row{"my.file.csv", ""},
           Row{"register.csv.pdf",
               "register.csv.pdf could not be read: it is damaged or is not a valid PDF file."},
       }) {
    // A success is compared as an empty message, so one check covers both the rows that are read
    // and those that are refused.
    auto got = extractFile(row.name, csv);
    EXPECT_EQ(got ? "" : got.message(), row.message) << row.name;
  }
  EXPECT_EQ(extractFile("register.CSV", csv)->kind, "xlsx");
}

// Names and contents disagree here: a zip named .xls or .csv, a compound file named .xlsx, a PDF
// with no extension. The content has to win, or a renamed file would be refused.
TEST(ExtractFile, ReadsAFileAsWhatItIsWhateverItsName) {
  std::string register_ =
      fixtures::xlsxOf({{"Register",
                         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Suit no</t></is></c>"
                         "<c r=\"B1\" t=\"inlineStr\"><is><t>Client</t></is></c></row>"
                         "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>LD/1/2026</t></is></c>"
                         "<c r=\"B2\" t=\"inlineStr\"><is><t>Acme</t></is></c></row>"}});
  std::string old = fixtures::xlsOf(
      "Register", {{0, 0, "Suit no"}, {0, 1, "Client"}, {1, 0, "LD/1/2026"}, {1, 1, "Acme"}});
  for (const auto& [name, bytes] :
       {std::pair{"register.xls", register_}, std::pair{"register.csv", register_},
        std::pair{"register.xlsx", old}}) {
    auto got = extractFile(name, bytes);
    ASSERT_TRUE(got) << got.message();
    EXPECT_EQ(got->kind, "xlsx");
    EXPECT_EQ(got->text, "Suit no: Client\nLD/1/2026: Acme\n") << name;
    ASSERT_TRUE(got->fields) << name;
    EXPECT_EQ(got->fields->client, "Acme");
  }
  auto pdf = extractFile("writ", pdfOf({{{"WRIT OF SUMMONS"}}}));
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf->kind, "pdf");
  auto docx = extractFile("claim.pdf", fixtures::docxOf(fixtures::para("STATEMENT OF CLAIM")));
  ASSERT_TRUE(docx) << docx.message();
  EXPECT_EQ(docx->kind, "docx");
}

// A compound file can hold an old Word text, an old workbook or an encrypted Office file, so the
// streams inside decide the message. A zip without Office parts is refused even under .csv, a name
// that plain text may have.
TEST(ExtractFile, OldAndLockedOfficeFilesKeepTheirMessages) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* message;
  };
  for (const auto& row : {
           Row{"letter.xls", fixtures::compoundFileOf({{"WordDocument", "w"}}),
               "letter.xls is an older Word format (.doc). Open it in Word, save it as .docx, "
               "then upload it again."},
           Row{"locked.xls",
               fixtures::compoundFileOf({{"EncryptionInfo", "i"}, {"EncryptedPackage", "p"}}),
               "locked.xls is password-protected. Remove the password, save it and upload it "
               "again."},
           Row{"archive.csv", fixtures::zipOf({{"notes.txt", "hello"}}),
               "archive.csv is not a Word (.docx), PDF or Excel file."},
       }) {
    auto got = extractFile(row.name, row.bytes);
    EXPECT_EQ(got ? "" : got.message(), row.message) << row.name;
  }
}

TEST(ExtractFile, TheRulesReadTheHeadOfAnyFile) {
  std::string paragraphs, rows;
  // 2000 lines of at least 18 characters come to 36,000 or more, past the limit, so the client
  // line at the end falls outside the text that is kept.
  for (int i = 0; i < 2000; ++i) {
    std::string n = std::to_string(i);
    paragraphs += fixtures::para("\u1ecc\u0300l\u1ecdfin & Sons, paragraph " + n);
    rows += "\u1ecc\u0300l\u1ecdfin & Sons," + n + "\n";
  }
  std::string tail = "Client: Ade Bola";
  struct Row {
    const char* name;
    std::string bytes;
    const char* start;
  };
  for (const auto& row : {
           Row{"long.docx", fixtures::docxOf(paragraphs + fixtures::para(tail)),
               "\u1ecc\u0300l\u1ecdfin & Sons, paragraph 0\n\n"},
           Row{"long.csv", rows + "Client,Ade Bola\n", "\u1ecc\u0300l\u1ecdfin & Sons: 0\n"},
       }) {
    auto got = extractFile(row.name, row.bytes);
    ASSERT_TRUE(got) << got.message();
    EXPECT_TRUE(got->text.starts_with(row.start)) << row.name;
    EXPECT_TRUE(got->text.ends_with("\n")) << row.name;  // whole lines only
    EXPECT_LE(charCount(got->text), kTextChars) << row.name;
    // Dropping a partial last line costs less than one line. The longest here has 30 characters
    // and two line ends, so a margin of 40 covers it.
    EXPECT_GT(charCount(got->text), kTextChars - 40) << row.name;
    auto read = readFile({row.name, row.bytes});
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read->fields.client, std::nullopt) << row.name;  // past the head
  }
  // One line longer than the limit has no earlier line end to cut at, so it is cut in the middle,
  // at exactly kTextChars, with no newline added.
  auto oneLine =
      extractFile("line.docx", fixtures::docxOf(fixtures::para(std::string(30000, 'x'))));
  ASSERT_TRUE(oneLine) << oneLine.message();
  EXPECT_EQ(oneLine->text, std::string(kTextChars, 'x'));
}

// Text is taken from the first four pages, yet the page count still covers the whole file.
TEST(ExtractFile, ReadsTheFirstFourPagesAndCountsThemAll) {
  std::vector<PdfPage> pages;
  for (int i = 1; i <= 30; ++i) pages.push_back({{"Page " + std::to_string(i) + " of the writ"}});
  auto got = extractFile("long.pdf", pdfOf(pages));
  ASSERT_TRUE(got) << got.message();
  EXPECT_EQ(got->kind, "pdf");
  EXPECT_EQ(got->pages, 30);
  EXPECT_EQ(
      got->text,
      "Page 1 of the writ\n\nPage 2 of the writ\n\nPage 3 of the writ\n\nPage 4 of the writ\n\n");
}

TEST(ExtractFile, AScanWithoutATextLayerGivesNoText) {
  PdfPage scan;
  // 248 x 351 pixels is an A4 page at 30 dots per inch: 595 / 72 x 30 is about 248.
  scan.jpeg = fixtures::grayJpeg(248, 351);
  scan.jpegWidth = 248;
  scan.jpegHeight = 351;
  auto result = readFile({"scan.pdf", pdfOf({scan, scan})});
  ASSERT_TRUE(result) << result.message();
  EXPECT_EQ(result->doc.pages, 2);
  EXPECT_EQ(result->doc.type, "Exhibit / document");
  EXPECT_EQ(result->doc.section, "C");
  EXPECT_EQ(result->doc.date, "");
  EXPECT_TRUE(result->fields.empty());
  EXPECT_EQ(result->ticks, Ticks{});
}

// The blank line and the row of empty cells give no text. The fields come from the first row under
// the header, and its empty client stays unset instead of being filled with Acme from the later
// row.
TEST(ExtractFile, SheetsGiveLinesAndTheirFirstRegisterRecord) {
  std::string csv =
      "Case register\n"
      "\n"
      "Case name,Suit no,Client\n"
      "\"ADE V. OBI\",ld/1/2026,\n"
      ",,\n"
      "BOLA V. CHIKE,LD/2/2026,Acme\n";
  auto got = extractFile("reg.csv", csv);
  ASSERT_TRUE(got) << got.message();
  EXPECT_EQ(got->text,
            "Case register\nCase name | Suit no | Client\nADE V. OBI: ld/1/2026\n"
            "BOLA V. CHIKE | LD/2/2026 | Acme\n");
  ASSERT_TRUE(got->fields);
  EXPECT_EQ(got->fields->name, "Ade V. Obi");
  EXPECT_EQ(got->fields->suit, "LD/1/2026");
  EXPECT_EQ(got->fields->client, std::nullopt);
}

// The title row has no delimiter to judge by, and a comma sits inside the client's name. Splitting
// at commas would break up "Acme, Ltd", and a carriage return left on the line would spoil this
// last field.
TEST(ExtractFile, FindsTheRegisterOfASemicolonCsvWithATitleRow) {
  std::string csv =
      "Case register\r\n"
      "\r\n"
      "Case name;Suit no;Client\r\n"
      "ADE V. OBI;ld/1/2026;Acme, Ltd\r\n";
  auto got = extractFile("reg.csv", csv);
  ASSERT_TRUE(got) << got.message();
  ASSERT_TRUE(got->fields);
  EXPECT_EQ(got->fields->name, "Ade V. Obi");
  EXPECT_EQ(got->fields->suit, "LD/1/2026");
  EXPECT_EQ(got->fields->client, "Acme, Ltd");
}

}  // namespace
}  // namespace dw
