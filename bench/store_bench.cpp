// Loading and saving a large practice, and scoring its cases.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "model/practice_json.h"
#include "practice_fixture.h"
#include "tracker/readiness.h"

namespace dw {
namespace {

const PracticeData& practice() {
  static const PracticeData p = largePractice();
  return p;
}

const std::string& practiceText() {
  static const std::string text = practiceJson(practice());
  return text;
}

// cases.json text to PracticeData (start-up, before the first list is drawn).
void BM_LoadPractice(benchmark::State& state) {
  const std::string& text = practiceText();
  for (auto _ : state) {
    auto data = parsePractice(text);
    benchmark::DoNotOptimize(data);
  }
  state.counters["MB"] = text.size() / 1e6;
  state.counters["cases"] = practice().cases.size();
}
BENCHMARK(BM_LoadPractice)->Unit(benchmark::kMillisecond);

// The JSON text of a save, made on the core thread.
void BM_SaveText(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = practiceJson(practice());
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);

// Every case scored and the list ordered by readiness, least prepared first.
void BM_ScoreAndSortByReadiness(benchmark::State& state) {
  const auto& cases = practice().cases;
  for (auto _ : state) {
    std::vector<std::pair<int, const Case*>> rows;
    rows.reserve(cases.size());
    for (auto& c : cases) rows.push_back({score(c).pct, &c});
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_ScoreAndSortByReadiness)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
