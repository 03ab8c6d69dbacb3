// The bundle PDF written from its plan: the pages laid out from HTML (here a
// page of text each, as the window prints them) with the documents' PDF
// pages placed into them, bookmarks, index links and page labels. 42 pages
// (3 laid out, a 30-page typed PDF and 9 scanned pages) and 1,000 pages (10
// typed PDFs of 99 pages). Prints the time, the process's peak memory and
// the file's size against its sources.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/documents/fixtures.h"
#include "formats/jpeg_codec.h"
#include "formats/pdf_assembly.h"
#include "peak_memory.h"

namespace dw {
namespace {

std::string pagesOfText(int count, const std::string& what) {
  std::vector<fixtures::PdfPage> pages(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    for (int line = 0; line < 40; ++line)
      pages[static_cast<size_t>(i)].lines.push_back(
          what + " page " + std::to_string(i + 1) + ", line " + std::to_string(line + 1) +
          ": the defendant withdrew from the site on or about 19 May 2025.");
  }
  return fixtures::pdfOf(pages);
}

// Scanned pages: one 1240 x 1754 grey JPEG (150 dpi A4) each.
std::string scans(int count) {
  std::vector<unsigned char> rgb(1240u * 1754u * 3u);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(200 + i * 13 % 50);
  JpegEncoder encoder;
  std::string jpeg = *encoder.encode(rgb.data(), 1240, 1754, 1240 * 3, 80);
  std::vector<fixtures::PdfPage> pages(static_cast<size_t>(count));
  for (auto& p : pages) {
    p.jpeg = jpeg;
    p.jpegWidth = 1240;
    p.jpegHeight = 1754;
  }
  return fixtures::pdfOf(pages);
}

struct Bundle {
  std::string base;
  std::vector<std::string> sources;
  PdfAssembly plan;
};

Bundle bundle(int laidOut, const std::vector<std::pair<std::string, int>>& documents) {
  Bundle b;
  int total = laidOut;
  for (auto& [bytes, pages] : documents) total += pages;
  b.base = pagesOfText(total, "Stamp");
  b.plan.placements.resize(static_cast<size_t>(total));
  b.plan.links.resize(2);
  b.plan.outline.push_back({"Cover", 0, {}});
  b.plan.outline.push_back({"Index", 1, {}});
  PdfOutlineItem tab{"Tab A", laidOut, {}};
  int at = laidOut;
  for (size_t d = 0; d < documents.size(); ++d) {
    b.sources.push_back(documents[d].first);
    tab.children.push_back({"Document " + std::to_string(d + 1), at, {}});
    b.plan.links[1].push_back({{60, 700.0 - 14 * d, 500, 712.0 - 14 * d}, at});
    for (int p = 0; p < documents[d].second; ++p)
      b.plan.placements[static_cast<size_t>(at++)] = PdfPlacement{d, p, {51, 57, 544, 768}, false};
  }
  b.plan.outline.push_back(tab);
  b.plan.labels = {{0, "Cover", false, 1}, {1, "", true, 1}};
  b.plan.info = {"Trial Bundle", "Ade & Co", "Dockwell", "D:20261216100000"};
  return b;
}

void writeBundle(benchmark::State& state, const Bundle& b) {
  std::vector<Bytes> sources(b.sources.begin(), b.sources.end());
  std::vector<std::string> names(b.sources.size(), "document.pdf");
  size_t inputs = 0;
  for (auto& s : b.sources) inputs += s.size();
  resetPeakRss();
  size_t size = 0;
  for (auto _ : state) {
    auto pdf = assemblePdf(b.plan, b.base, sources, names);
    if (!pdf)
      state.SkipWithError(pdf.message().c_str());
    else
      size = pdf->size();
  }
  state.counters["peak_MB"] = peakRssMb();
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["sources_MB"] = static_cast<double>(inputs + b.base.size()) / 1e6;
}

void BM_BundlePdf42Pages(benchmark::State& state) {
  static const Bundle b = bundle(3, {{pagesOfText(30, "Typed"), 30}, {scans(9), 9}});
  writeBundle(state, b);
}
BENCHMARK(BM_BundlePdf42Pages)->Unit(benchmark::kMillisecond);

void BM_BundlePdf1000Pages(benchmark::State& state) {
  static const Bundle b = [] {
    std::vector<std::pair<std::string, int>> docs;
    for (int i = 0; i < 10; ++i) docs.push_back({pagesOfText(99, "Exhibit"), 99});
    return bundle(10, docs);
  }();
  writeBundle(state, b);
}
BENCHMARK(BM_BundlePdf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace dw
