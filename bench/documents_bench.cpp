// Document reading benchmarks. The PDF inputs are printed by Chromium with
// scripts/make-bench-documents on first run (kept in the temporary folder);
// the .docx and .xlsx inputs are written here.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../tests/documents/fixtures.h"
#include "documents/caption_rules.h"
#include "documents/date_rules.h"
#include "documents/doc_types.h"
#include "documents/extract.h"
#include "documents/read_files.h"
#include "documents/reading_json.h"
#include "formats/pdf_reader.h"
#include "formats/pdf_render.h"
#include "formats/workbook.h"
#include "peak_memory.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// The same malloc settings as the program (host/main.cpp): poppler's page
// bitmaps then stay in the heap instead of being mapped afresh.
const bool kMallocSet = [] {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  return true;
}();

fs::path benchDir() {
  fs::path dir = fs::temp_directory_path() / "dockwell-bench-documents";
  if (!fs::exists(dir / "scans12-chromium.pdf")) {
    fs::path script =
        fs::path(__FILE__).parent_path().parent_path() / "scripts/make-bench-documents";
    std::string command = "'" + script.string() + "' '" + dir.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
  }
  return dir;
}

std::string benchFile(const std::string& name) {
  std::ifstream in(benchDir() / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The 12 scanned pages as a scanner writes them: one colour JPEG per page.
std::string scannedPdf() {
  std::vector<fixtures::PdfPage> pages;
  for (int i = 1; i <= 12; ++i) {
    char name[16];
    snprintf(name, sizeof name, "scan-%02d.jpg", i);
    fixtures::PdfPage page;
    page.jpeg = benchFile(name);
    page.jpegWidth = 2479;
    page.jpegHeight = 3508;
    page.colour = true;
    if (page.jpeg.empty()) return "";
    pages.push_back(std::move(page));
  }
  return fixtures::pdfOf(pages);
}

void BM_PdfTextOfFirstFourPages(benchmark::State& state) {
  std::string bytes = benchFile("text30.pdf");
  if (bytes.empty()) return state.SkipWithError("no benchmark PDF (chromium, poppler-utils?)");
  for (auto _ : state) {
    auto pdf = PdfDocument::open("text30.pdf", bytes);
    std::string text = pdf->text(4);
    benchmark::DoNotOptimize(text);
    state.counters["pages"] = pdf->pageCount();
  }
}
BENCHMARK(BM_PdfTextOfFirstFourPages)->Unit(benchmark::kMillisecond);

// One page drawn again and again by a renderer that has drawn another page
// of the same PDF first, as one does in the middle of a bundle: its fonts
// loaded, its glyphs and TurboJPEG warm.
void renderOnePage(benchmark::State& state, const std::string& name, const std::string& bytes) {
  if (bytes.empty()) return state.SkipWithError("no benchmark PDF (chromium, poppler-utils?)");
  auto pages = PageRenderer::open(name, bytes);
  if (!pages) return state.SkipWithError(pages.message().c_str());
  (void)pages->render(2);
  size_t jpegBytes = 0;
  for (auto _ : state) {
    auto image = pages->render(1);
    jpegBytes = image->jpeg.size();
  }
  state.counters["jpegKB"] = jpegBytes / 1024.0;
}

void BM_RenderTextPageAsJpeg(benchmark::State& state) {
  renderOnePage(state, "text30.pdf", benchFile("text30.pdf"));
}
BENCHMARK(BM_RenderTextPageAsJpeg)->Unit(benchmark::kMillisecond);

// A 300-dpi colour scan, 2479 x 3508 pixels, filling an A4 page.
void BM_RenderScannedPageAsJpeg(benchmark::State& state) {
  renderOnePage(state, "scans.pdf", scannedPdf());
}
BENCHMARK(BM_RenderScannedPageAsJpeg)->Unit(benchmark::kMillisecond);

// Every page of a 42-page bundle: the 30 typed pages, then the 12 scanned
// pages, one PDF after the other as the bundle compiler takes them; each PDF
// on one thread or on two. Real time is the figure; CPU time counts every
// thread of the process, which shows the work done on a loaded machine.
void renderAll(benchmark::State& state, const std::vector<std::string>& pdfs) {
  for (const auto& bytes : pdfs)
    if (bytes.empty()) return state.SkipWithError("no benchmark PDF (chromium, poppler-utils?)");
  size_t jpegBytes = 0;
  resetPeakRss();
  for (auto _ : state) {
    jpegBytes = 0;
    for (const auto& bytes : pdfs) {
      Status s = renderPages("bundle.pdf", bytes, static_cast<int>(state.range(0)),
                             [&](int, PageImage image) {
                               jpegBytes += image.jpeg.size();
                               return Status::ok();
                             });
      if (!s) return state.SkipWithError(s.message().c_str());
    }
  }
  state.counters["jpegMB"] = jpegBytes / 1048576.0;
  state.counters["peakRssMB"] = peakRssMb();
}

void BM_RenderBundlePages(benchmark::State& state) {
  renderAll(state, {benchFile("text30.pdf"), scannedPdf()});
}
BENCHMARK(BM_RenderBundlePages)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same scans printed by Chromium, which tags them with an ICC profile:
// poppler then converts every pixel through an unoptimised colour transform.
void BM_RenderChromiumScans(benchmark::State& state) {
  renderAll(state, {benchFile("scans12-chromium.pdf")});
}
BENCHMARK(BM_RenderChromiumScans)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

std::string fiftyPageDocx() {
  const std::string sentence =
      "The Defendant denies paragraph 4 of the Statement of Claim and puts the Claimant to the "
      "strictest proof of every allegation contained therein as if each were set out and traversed "
      "seriatim. ";
  std::string body = fixtures::para("IN THE HIGH COURT OF LAGOS STATE") +
                     fixtures::para("SUIT NO: LD/2741/GCM/2026") +
                     fixtures::para("STATEMENT OF DEFENCE");
  for (int page = 0; page < 50; ++page) {
    for (int n = 0; n < 6; ++n)
      body += "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>" + std::to_string(page * 6 + n + 1) +
              ". </w:t></w:r><w:r><w:t>" + sentence + sentence + sentence + "</w:t></w:r></w:p>";
    body += "<w:tbl>";
    for (int r = 0; r < 4; ++r)
      body += "<w:tr><w:tc>" + fixtures::para("Exhibit " + std::to_string(r)) + "</w:tc><w:tc>" +
              fixtures::para(sentence) + "</w:tc></w:tr>";
    body += "</w:tbl>";
  }
  return fixtures::docxOf(body);
}

std::string fiveThousandRowXlsx() {
  std::string data =
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
      "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
      "<c r=\"E1\" t=\"s\"><v>4</v></c></row>";
  std::vector<std::string> strings = {"Case name",  "Suit No.", "Next court date", "Division",
                                      "Acting for", "Claimant", "Defendant"};
  for (int r = 2; r <= 5001; ++r) {
    std::string n = std::to_string(r);
    strings.push_back("PARTY " + n + " LIMITED V. OTHER " + n + " PLC");
    data += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" +
            std::to_string(strings.size() - 1) + "</v></c><c r=\"B" + n +
            "\" t=\"inlineStr\"><is><t>LD/" + n + "/GCM/2026</t></is></c><c r=\"C" + n +
            "\" s=\"1\"><v>" + std::to_string(46000 + r % 300) + "</v></c><c r=\"D" + n +
            "\" t=\"inlineStr\"><is><t>Ikeja</t></is></c><c r=\"E" + n + "\" t=\"s\"><v>" +
            (r % 2 ? "5" : "6") + "</v></c></row>";
  }
  return fixtures::xlsxOf({{"Register", data}}, strings,
                          "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>");
}

// A register of `rows` cases in nine columns, as a practice keeps one: shared
// and inline text, dates and numbers.
std::string registerXlsx(int rows) {
  std::vector<std::string> strings = {"Case name",    "Suit No.",
                                      "Division",     "Judge",
                                      "Client",       "Next date",
                                      "Acting for",   "Our ref",
                                      "Fee",          "Claimant",
                                      "Defendant",    "Ikeja",
                                      "Lagos Island", "HON. JUSTICE A. B. SAMPLE"};
  std::string data = "<row r=\"1\">";
  for (int c = 0; c < 9; ++c)
    data += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) + "1\" t=\"s\"><v>" +
            std::to_string(c) + "</v></c>";
  data += "</row>";
  for (int r = 2; r <= rows + 1; ++r) {
    std::string n = std::to_string(r);
    strings.push_back("PARTY " + n + " LIMITED V. OTHER " + n + " PLC");
    std::string name = std::to_string(strings.size() - 1);
    strings.push_back("CLIENT " + n + " NIGERIA LIMITED");
    std::string client = std::to_string(strings.size() - 1);
    auto shared = [&](char col, const std::string& index) {
      return "<c r=\"" + std::string(1, col) + n + "\" t=\"s\"><v>" + index + "</v></c>";
    };
    auto inlineText = [&](char col, const std::string& text) {
      return "<c r=\"" + std::string(1, col) + n + "\" t=\"inlineStr\"><is><t>" + text +
             "</t></is></c>";
    };
    data += "<row r=\"" + n + "\">" + shared('A', name) + inlineText('B', "LD/" + n + "/GCM/2026") +
            shared('C', r % 3 ? "11" : "12") + shared('D', "13") + shared('E', client) +
            "<c r=\"F" + n + "\" s=\"1\"><v>" + std::to_string(46000 + r % 300) + "</v></c>" +
            shared('G', r % 2 ? "9" : "10") + inlineText('H', "DW/2026/" + n) + "<c r=\"I" + n +
            "\"><v>" + std::to_string(250000 + r) + ".5</v></c></row>";
  }
  return fixtures::xlsxOf({{"Register", data}}, strings,
                          "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>");
}

// A .docx of `megabytes` of caption-like paragraphs that never complete a
// caption: every "BETWEEN" starts a case name that tries each "CLAIMANT AND"
// after it and finds no defendant. The numbers keep it from packing like a
// zip bomb.
std::string craftedCaptionDocx(int megabytes) {
  std::string body = fixtures::para("IN THE HIGH COURT OF LAGOS STATE");
  uint32_t seed = 1;
  for (size_t size = 0; size < static_cast<size_t>(megabytes) << 20;) {
    seed = seed * 1103515245 + 12345;
    std::string line = "BETWEEN " + std::to_string(seed % 99991) +
                       " CLAIMANT AND CLAIMANT AND X CLAIMANT AND " + std::to_string(seed % 777) +
                       " ";
    size += line.size();
    body += fixtures::para(line);
  }
  return fixtures::docxOf(body);
}

void inspect(benchmark::State& state, const std::string& name, const std::string& bytes) {
  UploadedFile file{name, bytes};
  resetPeakRss();
  for (auto _ : state) {
    std::string line = readingJson(name, readFile(file));
    benchmark::DoNotOptimize(line);
  }
  state.counters["fileKB"] = bytes.size() / 1024.0;
  state.counters["peakRssMB"] = peakRssMb();
}

void BM_InspectFiftyPageDocx(benchmark::State& state) {
  inspect(state, "defence.docx", fiftyPageDocx());
}
BENCHMARK(BM_InspectFiftyPageDocx)->Unit(benchmark::kMillisecond);

void BM_InspectFiveThousandRowXlsx(benchmark::State& state) {
  inspect(state, "register.xlsx", fiveThousandRowXlsx());
}
BENCHMARK(BM_InspectFiveThousandRowXlsx)->Unit(benchmark::kMillisecond);

void BM_InspectCraftedCaptionDocx(benchmark::State& state) {
  inspect(state, "crafted.docx", craftedCaptionDocx(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_InspectCraftedCaptionDocx)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The memory a 100,000-row register takes to read: peakRssMB.
void BM_InspectHundredThousandRowXlsx(benchmark::State& state) {
  inspect(state, "register.xlsx", registerXlsx(100000));
}
BENCHMARK(BM_InspectHundredThousandRowXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every row of the same register, as a register import reads it.
void BM_ReadHundredThousandRowWorkbook(benchmark::State& state) {
  std::string bytes = registerXlsx(100000);
  resetPeakRss();
  size_t cells = 0;
  for (auto _ : state) {
    auto book = readWorkbook("register.xlsx", bytes);
    if (!book) return state.SkipWithError(book.message().c_str());
    cells = book->sheets[0].rows.size() * book->sheets[0].rows[0].size();
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_ReadHundredThousandRowWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rules alone on the head of the crafted caption text, the worst of the
// shapes tried: a "BETWEEN" every 34 characters, each trying every
// "CLAIMANT AND" within reach.
void BM_RulesOnCraftedHead(benchmark::State& state) {
  std::string text;
  while (text.size() + 34 <= kTextChars) text += "BETWEEN CLAIMANT AND CLAIMANT AND ";
  for (auto _ : state) {
    CaseDetails details = parseDetails(text);
    benchmark::DoNotOptimize(details);
    benchmark::DoNotOptimize(classify(text));
    benchmark::DoNotOptimize(docDate(text));
  }
}
BENCHMARK(BM_RulesOnCraftedHead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
