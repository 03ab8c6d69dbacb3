// Filing documents, importing a register and the conflict check, at the sizes
// the targets speak of, through App as the hosts drive it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "../tests/documents/fixtures.h"
#include "app/app.h"
#include "app/login.h"
#include "practice_fixture.h"
#include "tools/conflict_check.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The conflict box at each keystroke: the check against every case.
void BM_ConflictCheckOverTwoThousandCases(benchmark::State& state) {
  static const PracticeData data = largePractice(2000);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        conflictCheck(data, "Green Fields Properties Ltd v. Blue River Holdings", "", "plaintiff"));
}
BENCHMARK(BM_ConflictCheckOverTwoThousandCases)->Unit(benchmark::kMillisecond);

// Dockwell on a data folder of its own, signed in, with a way to wait for the
// event that ends slow work.
class Running {
 public:
  Running() {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    (void)Login(dir_ / "config").set("bench", "bench");
    app_ = std::make_unique<App>(AppConfig{dir_ / "data", dir_ / "config"},
                                 [this](const std::string&, const std::string& e) {
                                   std::lock_guard lock(mu_);
                                   if (Json::parse(e).value("busy", "?") == "") ++finished_;
                                   cv_.notify_all();
                                 });
    app_->start();
    call({{"action", "signin"}, {"user", "bench"}, {"password", "bench"}, {"width", 1440}});
  }
  ~Running() {
    app_.reset();
    fs::remove_all(dir_);
  }

  Json call(Json request) { return Json::parse(app_->handle(kSession, request.dump())); }

  std::string send(const std::string& name, const std::string& bytes) {
    Json start =
        call({{"action", "uploadStart"}, {"name", name}, {"size", std::to_string(bytes.size())}});
    std::string token = start["data"]["upload"];
    fs::path chunk = dir_ / ("chunk-" + token);
    std::ofstream(chunk, std::ios::binary) << bytes;
    (void)app_->receiveUpload(kSession, token, chunk);
    fs::remove(chunk);
    return token;
  }

  int finishedCount() {
    std::lock_guard lock(mu_);
    return finished_;
  }
  void waitFor(int count) {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return finished_ >= count; });
  }

 private:
  static constexpr const char* kSession = "bench";
  fs::path dir_ = fs::temp_directory_path() / ("dockwell-bench-intake-" + std::to_string(getpid()));
  std::unique_ptr<App> app_;
  std::mutex mu_;
  std::condition_variable cv_;
  int finished_ = 0;
};

std::string register2000() {
  std::string csv = "Case name,Suit No.,Next court date,Division,Acting for\r\n";
  for (int i = 0; i < 2000; ++i)
    csv += "Party " + std::to_string(i) + " v. Other " + std::to_string(i) + ",LD/" +
           std::to_string(10000 + i) + "/GCM/2026,0" + std::to_string(1 + i % 9) +
           "/03/2027,Ikeja," + (i % 2 ? "Claimant" : "Defendant") + "\r\n";
  return csv;
}

// "Import case register (Excel)" with 2,000 rows: sending, reading, adding,
// until the page is told.
void BM_ImportTwoThousandRowRegister(benchmark::State& state) {
  Running dw;
  const std::string csv = register2000();
  for (auto _ : state) {
    int done = dw.finishedCount();
    dw.call({{"action", "importRegister"}, {"uploads", {dw.send("register.csv", csv)}}});
    dw.waitFor(done + 1);
  }
}
BENCHMARK(BM_ImportTwoThousandRowRegister)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twenty documents filed at once (a writ, pleadings, a 200-page PDF,
// spreadsheets) while the user goes on searching the case list: the slowest
// answer to a search meanwhile, and the time the filing took.
void BM_OtherActionsWhileFilingTwentyDocuments(benchmark::State& state) {
  using namespace fixtures;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<PdfPage> pages(200);
  for (int i = 0; i < 200; ++i)
    pages[i].lines = {"IN THE HIGH COURT OF LAGOS STATE",
                      "EXHIBIT BUNDLE PAGE " + std::to_string(i)};
  files.push_back({"Exhibits.pdf", pdfOf(pages)});
  for (int i = 0; i < 13; ++i)
    files.push_back({"Pleading " + std::to_string(i) + ".docx",
                     docxOf(para("IN THE HIGH COURT OF LAGOS STATE") + para("SUIT NO: LD/9/2026") +
                            para("STATEMENT OF CLAIM") + para(std::string(4000, 'x')))});
  for (int i = 0; i < 6; ++i) {
    std::string rows;
    for (int r = 1; r <= 500; ++r)
      rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
              std::to_string(r * 1000) + "</v></c></row>";
    files.push_back({"Schedule " + std::to_string(i) + ".xlsx", xlsxOf({{"Payments", rows}})});
  }
  Running dw;
  dw.call({{"action", "sort"}, {"value", "next"}});
  Json opened = dw.call({{"action", "start"}, {"width", 1440}});
  double slowest = 0, filing = 0;
  for (auto _ : state) {
    Json tokens = Json::array();
    for (auto& [name, bytes] : files) tokens.push_back(dw.send(name, bytes));
    int done = dw.finishedCount();
    auto start = Clock::now();
    dw.call({{"action", "ingest"}, {"uploads", tokens}});
    while (dw.finishedCount() == done) {
      auto asked = Clock::now();
      dw.call({{"action", "search"}, {"value", "Stiles"}});
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    }
    filing = std::chrono::duration<double>(Clock::now() - start).count();
  }
  std::string pane = dw.call({{"action", "view"}, {"value", "docs"}})["set"]["main"];
  size_t filed = 0;
  for (size_t at = pane.find("confirmRemove"); at != std::string::npos;
       at = pane.find("confirmRemove", at + 1))
    ++filed;
  state.counters["slowest_other_action_ms"] = slowest;
  state.counters["filing_s"] = filing;
  state.counters["documents_filed"] = static_cast<double>(filed);
}
BENCHMARK(BM_OtherActionsWhileFilingTwentyDocuments)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace dw
