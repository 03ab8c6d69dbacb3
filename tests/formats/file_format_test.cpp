/*
 * Gives fileFormat names and contents that often disagree, and checks which of the two decides.
 * The fixtures build a sample of each container, and a single table pairs these with misleading
 * extensions. Its rows go from contents that settle the format, through containers of another
 * kind, to bytes that leave only the name to go by.
 */
#include "formats/file_format.h"

#include <gtest/gtest.h>

#include "documents/fixtures.h"

namespace dw {
namespace {

TEST(FileFormat, FirstBytesDecideOverTheExtension) {
  std::string xlsx = fixtures::xlsxOf({{"S", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}});
  std::string docx = fixtures::docxOf(fixtures::para("x"));
  std::string xls = fixtures::xlsOf("S", {{0, 0, "x"}});
  // Compound files share one outer form and are told apart by the names of their streams, so these
  // samples need only a byte or so in each.
  std::string doc = fixtures::compoundFileOf({{"WordDocument", "w"}, {"1Table", "t"}});
  std::string encrypted =
      fixtures::compoundFileOf({{"EncryptionInfo", "i"}, {"EncryptedPackage", "p"}});
  std::string pdf = fixtures::pdfOf({{{"Hello"}}});
  std::string otherZip = fixtures::zipOf({{"content.xml", "<office/>"}});
  std::string otherCompound = fixtures::compoundFileOf({{"PowerPoint Document", "p"}});
  struct Row {
    const char* name;
    std::string bytes;
    FileFormat want;
  };
  // The PDF mark is found even behind other bytes. Where the name decides, only its last extension
  // counts, in either case: register.csv.pdf is a PDF and register.CSV is CSV. An empty file goes
  // by its name too.
  for (const auto& row : {
           Row{"register.xls", xlsx, FileFormat::xlsx},
           Row{"register.csv", xlsx, FileFormat::xlsx},
           Row{"register", xlsx, FileFormat::xlsx},
           Row{"claim.pdf", docx, FileFormat::docx},
           Row{"bare.docx", fixtures::zipOf({{"xl/workbook.xml", "<workbook/>"}}),
               FileFormat::xlsx},
           Row{"old.xlsx", xls, FileFormat::xls},
           Row{"old.xls", doc, FileFormat::doc},
           Row{"locked.xlsx", encrypted, FileFormat::encrypted},
           Row{"scan.jpg", pdf, FileFormat::pdf},
           Row{"scan.pdf", "junk before it %PDF-1.4 ...", FileFormat::pdf},
           // a container of another kind: the extension decides, but never as text
           Row{"notes.docx", otherZip, FileFormat::docx},
           Row{"notes.csv", otherZip, FileFormat::unknown},
           Row{"slides.xls", otherCompound, FileFormat::xls},
           Row{"slides.CSV", otherCompound, FileFormat::unknown},
           Row{"half.docx", docx.substr(0, docx.size() / 2), FileFormat::docx},
           // no container: the extension decides
           Row{"register.CSV", "Suit no,LD/1/2026\n", FileFormat::csv},
           Row{"register.csv.pdf", "Suit no,LD/1/2026\n", FileFormat::pdf},
           Row{"old.DOC", "{\\rtf1 ...}", FileFormat::doc},
           Row{"notes", "Suit no,LD/1/2026\n", FileFormat::unknown},
           Row{"empty.xlsx", "", FileFormat::xlsx},
       }) {
    EXPECT_EQ(fileFormat(row.name, row.bytes), row.want) << row.name;
  }
}

}  // namespace
}  // namespace dw
