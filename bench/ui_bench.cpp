// Drawing the case list of a large practice, and start-up to the first list.
#include <benchmark/benchmark.h>

#include "model/practice_json.h"
#include "modules/tracker/tracker_module.h"
#include "modules/tracker/workspace.h"
#include "practice_fixture.h"
#include "shell/case_list.h"

namespace dw {
namespace {

// The tracker's figure is all the list asks of it: no document is read.
const TrackerModule& tracker() {
  static DataFolder folder(std::filesystem::temp_directory_path());
  static DocumentStore store(folder);
  static const TrackerModule module({store, {}});
  return module;
}

const std::string& largeText() {
  static const std::string text = practiceJson(largePractice());
  return text;
}

// cases.json text to the first case list drawn (sorted by next court date).
void BM_LoadAndFirstList(benchmark::State& state) {
  for (auto _ : state) {
    auto data = parsePractice(largeText());
    Html list = listBody(*data, ShellState{}, tracker());
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_LoadAndFirstList)->Unit(benchmark::kMillisecond);

// The whole list of 2,000 cases sorted by readiness, drawn to HTML.
void BM_ListByReadiness(benchmark::State& state) {
  static const PracticeData data = largePractice();
  ShellState view;
  view.sortBy = "ready";
  const TrackerModule& module = tracker();
  size_t bytes = 0;
  for (auto _ : state) {
    Html list = listBody(data, view, module);
    bytes = list.str().size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["KB"] = bytes / 1024.0;
}
BENCHMARK(BM_ListByReadiness)->Unit(benchmark::kMillisecond);

// One case's workspace with its register.
void BM_Workspace(benchmark::State& state) {
  static const PracticeData data = largePractice(1);
  for (auto _ : state) {
    Html pane = renderWorkspace(data, &data.cases[0], TrackerView{});
    benchmark::DoNotOptimize(pane);
  }
}
BENCHMARK(BM_Workspace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
