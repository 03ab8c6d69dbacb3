// A backup of a practice with 1 GB of documents (64 scanned bundles of
// 16 MB), made, opened and restored into a data folder: the time of each,
// and the most memory the process held while doing it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "backup/backup_file.h"
#include "backup/restore_files.h"
#include "base/file_layer.h"
#include "base/text.h"
#include "model/practice_json.h"
#include "peak_memory.h"
#include "store/document_store.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
constexpr int kDocuments = 64;
constexpr size_t kDocumentBytes = 16 << 20;
constexpr const char* kPassword = "benchmark password";

// The data folder with the practice's documents, made once.
struct Folder {
  // The process id keeps simultaneous runs in separate folders. Members initialise in declaration
  // order, so `root` must stay above `files`, and `files` above `documents`.
  fs::path root = fs::temp_directory_path() / ("dockwell-backup-bench-" + std::to_string(getpid()));
  DataFolder files{root};
  DocumentStore documents{files};
  PracticeData practice;

  Folder() {
    fs::create_directories(root / "tmp");
    Case c;
    c.id = "bench-case";
    c.name = "Bench v. Mark";
    // A fixed seed gives the same bytes on every run. The generator carries on from one document
    // to the next, so their contents differ though the buffer is reused.
    std::mt19937_64 random(7);
    std::string bytes(kDocumentBytes, '\0');
    for (int i = 0; i < kDocuments; ++i) {
      // Eight bytes a draw: 16 << 20 is 16,777,216 bytes, so 2,097,152 draws fill the buffer with
      // no tail left over.
      for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        uint64_t v = random();
        memcpy(bytes.data() + at, &v, 8);
      }
      CaseDocument d;
      d.id = uid();
      d.kind = "pdf";
      d.name = "scan-" + std::to_string(i) + ".pdf";
      (void)documents.put(d.id, bytes);
      c.docs.push_back(d);
    }
    practice.cases.push_back(c);
  }
  ~Folder() { fs::remove_all(root); }
};

Folder& folder() {
  // Built on the first call and shared by both benchmarks; its destructor removes the folder at
  // process exit.
  static Folder f;
  return f;
}

const std::string kBackupFile = "tmp/bench.dwbackup";

void BM_MakeBackup1GB(benchmark::State& state) {
  Folder& f = folder();
  // Reset only after `folder()` has returned, so that generating the documents does not count
  // towards the peak.
  resetPeakRss();
  for (auto _ : state) {
    Status made = makeBackup(
        backupSourceOf(f.practice), [&](const std::string& id) { return f.documents.get(id); },
        kPassword, 0, f.files, kBackupFile);
    if (!made) state.SkipWithError(made.message().c_str());
  }
  state.counters["peak_MB"] = peakRssMb();
  // Decimal megabytes: the documents alone are 1,073,741,824 bytes, about 1,073.7 here.
  state.counters["file_MB"] = static_cast<double>(fs::file_size(f.root / kBackupFile)) / 1e6;
}
BENCHMARK(BM_MakeBackup1GB)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OpenAndRestore1GB(benchmark::State& state) {
  Folder& f = folder();
  resetPeakRss();
  int run = 0;
  for (auto _ : state) {
    // Reads the file BM_MakeBackup1GB left in this process's folder, so that benchmark has to run
    // first; registration order sees to it.
    auto opened = openBackup(f.files, kBackupFile, kPassword, "tmp/payload.part");
    if (!opened) {
      state.SkipWithError(opened.message().c_str());
      break;
    }
    ReplacedPractice replaced{practiceJson(f.practice), backupSourceOf(f.practice).documentIds};
    // Numbers the targets, "tmp/restore-0" and "replaced-0" first, so no pass restores onto an
    // earlier one's output.
    std::string n = std::to_string(run++);
    auto restored =
        restoreDocuments(f.files, *opened->payload, "tmp/restore-" + n, replaced, "replaced-" + n);
    if (!restored) state.SkipWithError(restored.message().c_str());
  }
  state.counters["peak_MB"] = peakRssMb();
}
BENCHMARK(BM_OpenAndRestore1GB)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace dw
