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
#include "practice_fixture.h"
#include "running_app.h"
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
  Running dw("intake");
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
  Running dw("intake");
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
