#include "formats/pdf_assembly.h"

#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "documents/fixtures.h"
#include "formats/jpeg_codec.h"
#include "formats/scan_fixture.h"

namespace dw {
namespace {

using fixtures::pdfOf;
using fixtures::PdfPage;

std::string greyJpeg(int width, int height) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 7 % 251);
  JpegEncoder encoder;
  return *encoder.encode(rgb.data(), width, height, width * 3, 85);
}

PdfPage page(std::string line) {
  PdfPage p;
  p.lines = {std::move(line)};
  return p;
}

// The words of `page` (from 0) with their boxes, as a reader finds them.
struct Word {
  std::string text;
  poppler::rectf box;
};
std::vector<Word> wordsOf(const std::string& pdf, int page) {
  std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
  std::unique_ptr<poppler::page> p(doc->create_page(page));
  std::vector<Word> words;
  for (auto& box : p->text_list()) {
    auto utf8 = box.text().to_utf8();
    words.push_back({std::string(utf8.begin(), utf8.end()), box.bbox()});
  }
  return words;
}

const Word* find(const std::vector<Word>& words, const std::string& text) {
  for (auto& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

class PdfAssemblyTest : public ::testing::Test {
 protected:
  // Three A4 pages made elsewhere (their stamps), and a source of two: a
  // typed portrait page with a picture, and a landscape one.
  std::string base = pdfOf({page("Cover"), page("Stamp-2"), page("Stamp-3")});
  std::string jpeg = greyJpeg(300, 200);
  std::string source = [this] {
    PdfPage typed = page("Typed-exhibit");
    typed.jpeg = jpeg;
    typed.jpegWidth = 300;
    typed.jpegHeight = 200;
    PdfPage wide = page("Landscape-plan");
    std::swap(wide.widthPt, wide.heightPt);
    return pdfOf({typed, wide});
  }();
  const PdfRect body{51, 57, 544, 768};

  PdfAssembly plan() {
    PdfAssembly p;
    p.placements = {std::nullopt, PdfPlacement{0, 0, body, false}, PdfPlacement{0, 1, body, true}};
    p.links = {{}, {PdfLink{{60, 700, 300, 720}, 2}}};
    p.outline = {{"Cover", 0, {}},
                 {"Tab A", 1, {{"Exhibit <one> & \"two\"", 1, {}}, {"Plan", 2, {}}}}};
    p.labels = {{0, "Cover", false, 1}, {1, "", true, 1}};
    p.info = {"Trial Bundle - LD/1/2026", "Ade & Co", "Dockwell 1.0", "D:20261216100000"};
    return p;
  }
};

TEST_F(PdfAssemblyTest, SourcePagesAreDrawnAsTheyAreIntoTheirSlots) {
  auto pdf = assemblePdf(plan(), base, {source}, {"Exhibit.pdf"});
  ASSERT_TRUE(pdf) << pdf.message();
  // The stamps of the base and the source's text, both text.
  auto second = wordsOf(*pdf, 1);
  EXPECT_TRUE(find(second, "Stamp-2"));
  const Word* typed = find(second, "Typed-exhibit");
  ASSERT_TRUE(typed);
  // The picture's bytes are in the file as they were.
  EXPECT_NE(pdf->find(jpeg), std::string::npos);
  // The landscape page is turned: its line runs up the page, within the
  // slot, its top at the left.
  auto third = wordsOf(*pdf, 2);
  const Word* plan = find(third, "Landscape-plan");
  ASSERT_TRUE(plan);
  EXPECT_GT(plan->box.height(), plan->box.width());
  EXPECT_LT(plan->box.left(), 595 / 2.0);
  EXPECT_TRUE(find(third, "Stamp-3"));
}

// A printed page may end with its coordinates still flipped (as a print of
// the window leaves them): the original is placed upright all the same.
TEST_F(PdfAssemblyTest, APageThatLeavesItsCoordinatesChangedStillGetsItsOriginalUpright) {
  QPDF q;
  q.processMemoryFile("base", base.data(), base.size());
  for (auto& p : QPDFPageDocumentHelper(q).getAllPages())
    p.addPageContents(QPDFObjectHandle::newStream(&q, "1 0 0 -1 0 842 cm\n"), false);
  QPDFWriter w(q);
  w.setOutputMemory();
  w.write();
  auto buffer = w.getBufferSharedPointer();
  std::string flipped(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  auto pdf = assemblePdf(plan(), flipped, {source}, {"Exhibit.pdf"});
  ASSERT_TRUE(pdf) << pdf.message();
  auto words = wordsOf(*pdf, 1);
  const Word* typed = find(words, "Typed-exhibit");
  ASSERT_TRUE(typed);
  EXPECT_LT(typed->box.top(), 842 / 2.0);  // near the top, where the original has it
  EXPECT_GT(typed->box.width(), typed->box.height());
}

TEST_F(PdfAssemblyTest, OutlineLinksLabelsAndInformation) {
  auto pdf = assemblePdf(plan(), base, {source}, {"Exhibit.pdf"});
  ASSERT_TRUE(pdf) << pdf.message();
  // qpdf's own check finds nothing wrong with the file.
  std::string path = ::testing::TempDir() + "assembled.pdf";
  std::ofstream(path, std::ios::binary) << *pdf;
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null").c_str()), 0);
  std::remove(path.c_str());
  QPDF q;
  q.processMemoryFile("out", pdf->data(), pdf->size());
  auto pages = QPDFPageDocumentHelper(q).getAllPages();
  ASSERT_EQ(pages.size(), 3u);
  auto root = q.getRoot();
  auto outlines = root.getKey("/Outlines");
  EXPECT_EQ(outlines.getKey("/Count").getIntValue(), 4);
  auto tab = outlines.getKey("/First").getKey("/Next");
  EXPECT_EQ(tab.getKey("/Title").getUTF8Value(), "Tab A");
  auto first = tab.getKey("/First");
  EXPECT_EQ(first.getKey("/Title").getUTF8Value(), "Exhibit <one> & \"two\"");
  EXPECT_EQ(first.getKey("/Dest").getArrayItem(0).getObjGen(),
            pages[1].getObjectHandle().getObjGen());
  EXPECT_EQ(tab.getKey("/Last").getKey("/Dest").getArrayItem(0).getObjGen(),
            pages[2].getObjectHandle().getObjGen());

  auto annots = pages[1].getObjectHandle().getKey("/Annots");
  ASSERT_EQ(annots.getArrayNItems(), 1);
  EXPECT_EQ(annots.getArrayItem(0).getKey("/Dest").getArrayItem(0).getObjGen(),
            pages[2].getObjectHandle().getObjGen());

  auto nums = root.getKey("/PageLabels").getKey("/Nums");
  EXPECT_EQ(nums.getArrayItem(1).getKey("/P").getUTF8Value(), "Cover");
  EXPECT_EQ(nums.getArrayItem(2).getIntValue(), 1);
  EXPECT_EQ(nums.getArrayItem(3).getKey("/S").getName(), "/D");

  auto info = q.getTrailer().getKey("/Info");
  EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "Trial Bundle - LD/1/2026");
  EXPECT_EQ(info.getKey("/Author").getUTF8Value(), "Ade & Co");
  EXPECT_EQ(info.getKey("/Creator").getUTF8Value(), "Dockwell 1.0");
}

// A source's own links come with its pages: a web address, and a link to
// another of its pages, which leads to where that page is placed. A link
// that would open a file is left behind, as is one to a page not placed.
TEST_F(PdfAssemblyTest, ASourcesLinksComeWithItsPages) {
  QPDF q;
  q.processMemoryFile("source", source.data(), source.size());
  auto sourcePages = QPDFPageDocumentHelper(q).getAllPages();
  auto link = [&](const char* rect, const std::string& rest) {
    return q.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /Annot /Subtype /Link /Rect ") + rect + " " + rest + " >>"));
  };
  auto annots = QPDFObjectHandle::newArray();
  annots.appendItem(link("[72 700 272 720]", "/A << /S /URI /URI (https://example.com/x) >>"));
  auto toSecond = link("[72 600 272 620]", "");
  toSecond.replaceKey("/Dest", QPDFObjectHandle::parse("[null /Fit]"));
  toSecond.getKey("/Dest").setArrayItem(0, sourcePages[1].getObjectHandle());
  annots.appendItem(toSecond);
  annots.appendItem(link("[72 500 272 520]", "/A << /S /Launch /F (calc.exe) >>"));
  sourcePages[0].getObjectHandle().replaceKey("/Annots", annots);
  QPDFWriter w(q);
  w.setOutputMemory();
  w.write();
  auto buffer = w.getBufferSharedPointer();
  std::string linked(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());

  // QPDF reads its file where it lies: the assembled bytes are kept for as
  // long as the test reads them.
  std::deque<std::string> made;
  auto carried = [&](const PdfAssembly& p) {
    auto pdf = assemblePdf(p, base, {linked}, {"Exhibit.pdf"});
    EXPECT_TRUE(pdf) << pdf.message();
    const std::string& bytes = made.emplace_back(pdf ? *pdf : std::string());
    auto out = std::make_shared<QPDF>();
    out->processMemoryFile("out", bytes.data(), bytes.size());
    return out;
  };
  auto out = carried(plan());
  auto pages = QPDFPageDocumentHelper(*out).getAllPages();
  auto onPage = pages[1].getObjectHandle().getKey("/Annots");
  ASSERT_EQ(onPage.getArrayNItems(), 3);  // the two carried, then the plan's own link
  auto web = onPage.getArrayItem(0);
  EXPECT_EQ(web.getKey("/A").getKey("/URI").getStringValue(), "https://example.com/x");
  // Scaled into the slot with the page: still inside it, narrower than
  // on the original.
  auto r = web.getKey("/Rect").getArrayAsRectangle();
  EXPECT_GE(r.llx, body.left);
  EXPECT_LE(r.urx, body.right);
  EXPECT_LT(r.urx - r.llx, 200);
  EXPECT_GT(r.ury, r.lly);
  EXPECT_EQ(onPage.getArrayItem(1).getKey("/Dest").getArrayItem(0).getObjGen(),
            pages[2].getObjectHandle().getObjGen());

  PdfAssembly alone = plan();
  alone.placements[2].reset();
  alone.links.clear();
  out = carried(alone);
  onPage = QPDFPageDocumentHelper(*out).getAllPages()[1].getObjectHandle().getKey("/Annots");
  ASSERT_EQ(onPage.getArrayNItems(), 1);
  EXPECT_TRUE(onPage.getArrayItem(0).getKey("/A").isDictionary());
}

// The first page of `pdf` changed by `change` (its /Rotate, its /CropBox).
std::string withFirstPage(const std::string& pdf,
                          const std::function<void(QPDFObjectHandle)>& change) {
  QPDF q;
  q.processMemoryFile("source", pdf.data(), pdf.size());
  change(QPDFPageDocumentHelper(q).getAllPages()[0].getObjectHandle());
  QPDFWriter w(q);
  w.setOutputMemory();
  w.write();
  auto buffer = w.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// A page that turns itself (/Rotate) or shows only part of itself (a crop
// box, on Letter paper) lands upright and whole: what a viewer shows of it
// fills the slot.
TEST_F(PdfAssemblyTest, RotatedAndCroppedPagesLandUprightAndWhole) {
  // Portrait paper turned a quarter clockwise: shown as landscape, so the
  // plan turns it back, and its line reads across the sheet again.
  std::string rotated = withFirstPage(pdfOf({page("Rotated-page")}), [](QPDFObjectHandle p) {
    p.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
  });
  PdfPage letter = page("Cropped-letter");
  letter.widthPt = 612;
  letter.heightPt = 792;
  // The top-left corner, 300 × 200 points, with the line in it.
  std::string cropped = withFirstPage(pdfOf({letter}), [](QPDFObjectHandle p) {
    p.replaceKey("/CropBox", QPDFObjectHandle::parse("[0 592 300 792]"));
  });
  PdfAssembly p = plan();
  p.placements = {std::nullopt, PdfPlacement{0, 0, body, true}, PdfPlacement{1, 0, body, false}};
  p.links.clear();
  auto pdf = assemblePdf(p, base, {rotated, cropped}, {"Rotated.pdf", "Cropped.pdf"});
  ASSERT_TRUE(pdf) << pdf.message();

  auto second = wordsOf(*pdf, 1);
  const Word* upright = find(second, "Rotated-page");
  ASSERT_TRUE(upright);
  EXPECT_GT(upright->box.width(), upright->box.height());
  EXPECT_LT(upright->box.top(), 842 / 2.0);  // near the top of the sheet, as on its paper

  // The crop box is what is fitted: the line comes out about 1.6 times its
  // size (a box of ~17 points), where the whole Letter page, fitted, would
  // have shrunk it to ~8.
  auto third = wordsOf(*pdf, 2);
  const Word* crop = find(third, "Cropped-letter");
  ASSERT_TRUE(crop);
  EXPECT_GT(crop->box.height(), 14);
  EXPECT_GE(crop->box.left(), body.left);
  EXPECT_LE(crop->box.right(), body.right);
}

// A scanned page carries its recognised words as invisible text where the
// typed twin has them; its picture is placed byte for byte.
TEST_F(PdfAssemblyTest, AScannedPageCarriesItsWordsOverItsPicture) {
  struct Case {
    const char* what;
    int turned;  // as the scanner fed it
    bool turnInBundle;
  };
  for (const Case& c : {Case{"upright", 0, false}, Case{"fed in sideways", 90, true}}) {
    fixtures::ScanSpec spec{fixtures::kWritLines, false, c.turned};
    GreyImage picture = fixtures::scannedPicture(spec);
    std::string scanJpeg = fixtures::greyJpegOf(picture, 80);
    std::string scan = fixtures::scannedPdf({spec});
    auto renderer = PageRenderer::open("scan.pdf", scan);
    ASSERT_TRUE(renderer);
    int dpi = 200;
    auto words = recognise(*renderer->drawGrey(1, dpi), dpi);
    ASSERT_TRUE(words) << words.message();
    EXPECT_EQ(words->turned, c.turned == 90 ? 270 : 0) << c.what;

    PdfAssembly p = plan();
    p.placements = {std::nullopt, PdfPlacement{0, 0, body, c.turnInBundle},
                    PdfPlacement{1, 0, body, false}};
    p.links.clear();
    p.words = {{{0, *words}}};
    auto pdf =
        assemblePdf(p, base, {scan, pdfOf({{fixtures::kWritLines}})}, {"Scan.pdf", "Typed.pdf"});
    ASSERT_TRUE(pdf) << pdf.message();
    EXPECT_NE(pdf->find(scanJpeg), std::string::npos) << c.what;

    auto scanned = wordsOf(*pdf, 1), typed = wordsOf(*pdf, 2);
    EXPECT_TRUE(find(scanned, "Stamp-2")) << c.what;
    for (const char* word : {"LD/2741/GCM/2026", "SUMMONS", "IKEJA"}) {
      const Word* s = find(scanned, word);
      const Word* t = find(typed, word);
      ASSERT_TRUE(s && t) << c.what << ": " << word;
      // Where the typed twin's word is, give or take a few points.
      EXPECT_NEAR(s->box.left(), t->box.left(), 6) << c.what << ": " << word;
      EXPECT_NEAR(s->box.top(), t->box.top(), 6) << c.what << ": " << word;
      EXPECT_NEAR(s->box.width(), t->box.width(), 8) << c.what << ": " << word;
    }
  }
}

// A source locked only by an owner password (anyone may open it; copying
// and printing are "not allowed") is placed like any other: the bundle is
// the court's copy, and is written without that lock.
TEST_F(PdfAssemblyTest, ASourceWithOnlyAnOwnerPasswordIsPlacedAndTheBundleIsUnlocked) {
  std::string dir = ::testing::TempDir();
  std::ofstream(dir + "open.pdf", std::ios::binary) << source;
  ASSERT_EQ(std::system(("qpdf --encrypt '' owner-secret 256 --print=none --extract=n -- '" + dir +
                         "open.pdf' '" + dir + "locked.pdf'")
                            .c_str()),
            0);
  std::ifstream in(dir + "locked.pdf", std::ios::binary);
  std::string locked((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(locked.find("/Encrypt"), std::string::npos);
  auto pdf = assemblePdf(plan(), base, {locked}, {"Locked.pdf"});
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf->find("/Encrypt"), std::string::npos);
  EXPECT_TRUE(find(wordsOf(*pdf, 1), "Typed-exhibit"));
  std::remove((dir + "open.pdf").c_str());
  std::remove((dir + "locked.pdf").c_str());
}

TEST_F(PdfAssemblyTest, AFaultInThePlanOrTheFilesIsSaidByName) {
  struct Row {
    const char* name;
    std::function<void(PdfAssembly&, std::string&, std::string&)> spoil;
    const char* message;
  };
  for (const auto& row : std::vector<Row>{
           {"a damaged source", [](PdfAssembly&, std::string&, std::string&s) { s = "not a PDF"; },
            "Exhibit.pdf could not be read as a PDF."},
           {"an encrypted source",
            [](PdfAssembly&, std::string&, std::string&s) { s = pdfOf({page("x")}, true); },
            "Exhibit.pdf could not be read as a PDF."},
           {"a page the source lacks",
            [](PdfAssembly&p, std::string&, std::string&) { p.placements[2]->page = 5; },
            "The bundle PDF could not be made: Exhibit.pdf has no page 6."},
           {"a page count that differs",
            [](PdfAssembly&p, std::string&, std::string&) { p.placements.pop_back(); },
            "The bundle PDF could not be made: its pages are 3, not 2."},
           {"a link to no page",
            [](PdfAssembly&p, std::string&, std::string&) { p.links[1][0].target = 3; },
            "The bundle PDF could not be made: a link leads to no page."},
           {"a bookmark to no page",
            [](PdfAssembly&p, std::string&, std::string&) { p.outline[1].children[0].page = -1; },
            "The bundle PDF could not be made: a bookmark leads to no page."},
       }) {
    PdfAssembly p = plan();
    std::string b = base, s = source;
    row.spoil(p, b, s);
    auto pdf = assemblePdf(p, b, {s}, {"Exhibit.pdf"});
    EXPECT_EQ(pdf.message(), row.message) << row.name;
  }
}

}  // namespace
}  // namespace dw
