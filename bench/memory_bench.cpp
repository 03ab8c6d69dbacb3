// Memory of filing and compiling the largest files the upload limits allow,
// as the target for them speaks of it: the peak resident memory of the whole
// process (file pages the readers touched through a mapping included).
// The inputs are written to disk a piece at a time, so the benchmark itself
// holds none of them while it measures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "../tests/documents/fixtures.h"
#include "base/text.h"
#include "formats/jpeg_codec.h"
#include "modules/bundle/compiles.h"
#include "peak_memory.h"
#include "running_app.h"
#include "store/document_store.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path inputs() {
  fs::path dir = fs::temp_directory_path() / "dockwell-bench-memory";
  fs::create_directories(dir);
  return dir;
}

// A scanner's PDF of about `bytes`: pages of one grey noise picture (a JPEG
// of ~1 MB, stored again for each page as scanners do), the first page
// also carrying a writ's caption as text. Written object by object.
fs::path scannedPdf(const std::string& name, uint64_t bytes) {
  fs::path path = inputs() / name;
  if (fs::exists(path) && fs::file_size(path) >= bytes) return path;
  const int w = 1240, h = 1754;
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  std::mt19937 noise(7);
  for (auto& c : rgb) c = static_cast<unsigned char>(160 + noise() % 96);
  JpegEncoder encoder;
  std::string jpeg = *encoder.encode(rgb.data(), w, h, w * 3, 85);

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<uint64_t> offsets(4);  // object i at offsets[i]; 1 catalog, 2 pages, 3 font
  auto object = [&](int id, const std::string& head, std::string_view stream = {},
                    bool hasStream = false) {
    if (offsets.size() <= static_cast<size_t>(id)) offsets.resize(id + 1);
    offsets[id] = static_cast<uint64_t>(out.tellp());
    out << id << " 0 obj\n" << head;
    if (hasStream) out << "\nstream\n" << stream << "\nendstream";
    out << "\nendobj\n";
  };
  out << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string kids;
  int pages = 0;
  for (int id = 4; static_cast<uint64_t>(out.tellp()) < bytes; id += 3, ++pages) {
    object(id,
           "<< /Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " +
               std::to_string(h) +
               " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
               std::to_string(jpeg.size()) + " >>",
           jpeg, true);
    std::string content = "q 595 0 0 842 0 0 cm /Im1 Do Q\n";
    if (pages == 0)
      content +=
          "BT /F1 11 Tf 14 TL 56 790 Td (IN THE HIGH COURT OF LAGOS STATE) Tj T* "
          "(SUIT NO: LD/2741/GCM/2026) Tj T* (WRIT OF SUMMONS) Tj T* ET\n";
    object(id + 1, "<< /Length " + std::to_string(content.size()) + " >>", content, true);
    object(id + 2,
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 "
           "0 R >> /XObject << /Im1 " +
               std::to_string(id) + " 0 R >> >> /Contents " + std::to_string(id + 1) + " 0 R >>");
    kids += std::to_string(id + 2) + " 0 R ";
  }
  object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  uint64_t xref = static_cast<uint64_t>(out.tellp());
  out << "xref\n0 " << offsets.size() << "\n0000000000 65535 f \n";
  for (size_t i = 1; i < offsets.size(); ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets[i]));
    out << line;
  }
  out << "trailer\n<< /Size " << offsets.size() << " /Root 1 0 R >>\nstartxref\n"
      << xref << "\n%%EOF\n";
  return path;
}

// A .docx of three XML parts of about 60 MB each (body, styles, numbering)
// that pack about 2:1, within every size limit: the largest Word file the
// limits let through.
fs::path largeDocx() {
  fs::path path = inputs() / "large.docx";
  if (fs::exists(path)) return path;
  std::mt19937 random(11);
  auto words = [&](size_t n) {
    std::string s;
    while (s.size() < n) s += static_cast<char>('a' + random() % 26), s += random() % 6 ? "" : " ";
    return s;
  };
  const size_t part = 60u << 20;
  std::string body = "<w:document><w:body>";
  while (body.size() < part) body += fixtures::para(words(1000));
  body += "</w:body></w:document>";
  std::string styles = "<w:styles>";
  for (int i = 0; styles.size() < part; ++i)
    styles += "<w:style w:styleId=\"S" + std::to_string(i) + "\"><w:name w:val=\"" + words(200) +
              "\"/></w:style>";
  styles += "</w:styles>";
  std::string numbering = "<w:numbering>";
  for (int i = 0; numbering.size() < part; ++i)
    numbering += "<w:abstractNum w:abstractNumId=\"" + std::to_string(i) +
                 "\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"" + words(200) +
                 "\"/></w:lvl></w:abstractNum>";
  numbering += "</w:numbering>";
  std::ofstream(path, std::ios::binary) << fixtures::zipOf({{"word/document.xml", body},
                                                            {"word/styles.xml", styles},
                                                            {"word/numbering.xml", numbering}});
  return path;
}

// A .docx whose body is 60 MB of empty elements, stored without packing:
// within the size limits, a tree of a gigabyte if it were built whole.
fs::path tinyElementsDocx() {
  fs::path path = inputs() / "tiny-elements.docx";
  if (fs::exists(path)) return path;
  std::string body = "<w:document><w:body>";
  while (body.size() < (60u << 20))
    for (char a = 'a'; a <= 'z'; ++a)
      for (char b = 'a'; b <= 'z'; ++b) body += std::string("<") + a + b + "/>";
  body += "</w:body></w:document>";
  std::ofstream(path, std::ios::binary) << fixtures::zipOf({{"word/document.xml", body}}, true);
  return path;
}

// A 10,000-page PDF of text pages: the longest the readers take.
fs::path tenThousandPages() {
  fs::path path = inputs() / "pages10000.pdf";
  if (fs::exists(path)) return path;
  std::vector<fixtures::PdfPage> pages(10000);
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i].lines = {"EXHIBIT BUNDLE", "Page " + std::to_string(i + 1) + " of the statements"};
  std::ofstream(path, std::ios::binary) << fixtures::pdfOf(pages);
  return path;
}

// Files `paths` into the open case in one upload, as the Documents tab does.
void fileThrough(benchmark::State& state, const std::vector<std::pair<std::string, fs::path>>& in) {
  Running dw("memory");
  dw.call({{"action", "start"}, {"width", 1440}});
  int filed = 0;
  resetPeakRss();
  for (auto _ : state) {
    Json tokens = Json::array();
    for (auto& [name, path] : in) tokens.push_back(dw.sendFile(name, path));
    int done = dw.finishedCount();
    dw.call({{"action", "ingest"}, {"uploads", tokens}});
    dw.waitFor(done + 1);
    for (const auto& entry : fs::directory_iterator(dw.dir() / "data" / "documents"))
      filed += entry.is_regular_file() && entry.path().extension() == ".bin";
  }
  state.counters["peak_MB"] = peakRssMb();
  state.counters["files_filed"] = filed;
}

void BM_FileThreeScannedPdfsOf450MB(benchmark::State& state) {
  fileThrough(state, {{"Exhibits 1.pdf", scannedPdf("scan1.pdf", 450u << 20)},
                      {"Exhibits 2.pdf", scannedPdf("scan2.pdf", 450u << 20)},
                      {"Exhibits 3.pdf", scannedPdf("scan3.pdf", 450u << 20)}});
}
BENCHMARK(BM_FileThreeScannedPdfsOf450MB)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FileLargeDocx(benchmark::State& state) {
  fileThrough(state, {{"Large.docx", largeDocx()}});
}
BENCHMARK(BM_FileLargeDocx)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FileTinyElementsDocx(benchmark::State& state) {
  fileThrough(state, {{"Tiny elements.docx", tinyElementsDocx()}});
}
BENCHMARK(BM_FileTinyElementsDocx)->Unit(benchmark::kSecond)->Iterations(1);

// A compile prepared on its own, as the bundle module starts it: each
// document read, converted or rendered, until the page would lay it out.
class Compiling {
 public:
  Compiling()
      : files_(root_), store_(files_), compiles_(store_, [this](const std::string& e) {
          Json work = Json::parse(e)["work"]["bundle"];
          std::lock_guard lock(mu_);
          if (work.contains("phase")) phases_[work["job"]] = work["phase"];
          changed_.notify_all();
        }) {}
  ~Compiling() { fs::remove_all(root_); }

  // A case of one included document, the file at `path`.
  Case caseOf(const std::string& name, const std::string& kind, const fs::path& path) {
    Case c;
    c.id = uid();
    c.name = "Bench v. Memory";
    CaseDocument d;
    d.id = uid();
    d.name = name;
    d.kind = kind;
    d.type = "Exhibit / document";
    d.section = "C";
    fs::create_directories(root_ / "documents");
    fs::copy_file(path, root_ / DocumentStore::docPath(d.id));
    c.docs.push_back(d);
    return c;
  }
  // Starts the case's compile and waits until it is prepared: "ready" or
  // "failed", and the status.
  std::pair<std::string, std::string> prepare(const Case& c) {
    job_ = compiles_.start(c);
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return phases_.count(job_) > 0; });
    return {phases_[job_], compiles_.state(job_)->status};
  }
  // The size of the work the page is given to lay the documents out, once
  // prepared: their HTML, in MB.
  double pour() {
    auto work = compiles_.pour(job_);
    return work ? static_cast<double>(work->size()) / (1 << 20) : 0;
  }

 private:
  fs::path root_ = inputs() / ("compile-" + std::to_string(getpid()));
  DataFolder files_;
  DocumentStore store_;
  std::mutex mu_;
  std::condition_variable changed_;
  std::map<std::string, std::string> phases_;
  std::string job_;
  Compiles compiles_;
};

void BM_CompileLargeDocx(benchmark::State& state) {
  Compiling compiling;
  Case c = compiling.caseOf("Large.docx", "docx", largeDocx());
  resetPeakRss();
  for (auto _ : state) {
    auto [phase, status] = compiling.prepare(c);
    state.SetLabel(phase + ": " + status);
    state.counters["pour_MB"] = compiling.pour();
  }
  state.counters["peak_MB"] = peakRssMb();
}
BENCHMARK(BM_CompileLargeDocx)->Unit(benchmark::kSecond)->Iterations(1);

// The largest scanned PDF the upload limit takes, each page drawn.
void BM_CompileScannedPdfOf450MB(benchmark::State& state) {
  Compiling compiling;
  Case c = compiling.caseOf("Exhibits.pdf", "pdf", scannedPdf("scan1.pdf", 450u << 20));
  resetPeakRss();
  for (auto _ : state) {
    auto [phase, status] = compiling.prepare(c);
    state.SetLabel(phase + ": " + status);
  }
  state.counters["peak_MB"] = peakRssMb();
}
BENCHMARK(BM_CompileScannedPdfOf450MB)->Unit(benchmark::kSecond)->Iterations(1);

// A 10,000-page PDF compiled for one case and left before it is laid out,
// then for a second case: the peak across both.
void BM_CompileTenThousandPagesForTwoCases(benchmark::State& state) {
  Compiling compiling;
  Case first = compiling.caseOf("Statements.pdf", "pdf", tenThousandPages());
  Case second = compiling.caseOf("Statements.pdf", "pdf", tenThousandPages());
  resetPeakRss();
  for (auto _ : state) {
    auto [phase1, status1] = compiling.prepare(first);
    auto [phase2, status2] = compiling.prepare(second);
    state.SetLabel(phase1 + ", " + phase2);
  }
  state.counters["peak_MB"] = peakRssMb();
}
BENCHMARK(BM_CompileTenThousandPagesForTwoCases)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace dw
