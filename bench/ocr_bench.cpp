// Reading scans: a scanned A4 page recognised on one core and on two, the
// memory two engines hold, the first four pages of a scanned writ read and
// its review shown after the drop, and the actions answered meanwhile while
// the rest of a long scan is recognised in the background.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "formats/ocr.h"
#include "formats/pdf_render.h"
#include "formats/scan_fixture.h"
#include "peak_memory.h"
#include "running_app.h"

namespace dw {
namespace {

using Clock = std::chrono::steady_clock;

// A rough 300-dpi scan of a writ, as filing draws it for recognition.
const GreyImage& scannedPage() {
  static const GreyImage grey = [] {
    auto renderer =
        PageRenderer::open("scan.pdf", fixtures::scannedPdf({{fixtures::kWritLines, true, 0, 50}}));
    int dpi = 200;
    return *renderer->drawGrey(1, dpi);
  }();
  return grey;
}

void BM_RecogniseAScannedPageOnOneCore(benchmark::State& state) {
  const GreyImage& page = scannedPage();
  (void)recognise(page, 200);  // the engine started
  for (auto _ : state) benchmark::DoNotOptimize(recognise(page, 200));
}
BENCHMARK(BM_RecogniseAScannedPageOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(5);

// A page of grain without type (a photograph, a grey sheet): what reading
// it costs before it is found to hold no words.
void BM_RecogniseAPageWithoutType(benchmark::State& state) {
  GreyImage noise{1654, 2339, {}};
  noise.pixels.resize(static_cast<size_t>(noise.width) * noise.height);
  uint32_t seed = 7;
  for (auto& p : noise.pixels)
    p = static_cast<uint8_t>(160 + ((seed = seed * 1664525u + 1013904223u) >> 24) % 96);
  (void)recognise(scannedPage(), 200);
  for (auto _ : state) benchmark::DoNotOptimize(recognise(noise, 200));
}
BENCHMARK(BM_RecogniseAPageWithoutType)->Unit(benchmark::kMillisecond)->Iterations(2);

// Two threads, an engine each, reading pages side by side: pages a second,
// and the memory the two engines take (the peak over what was held before).
void BM_RecogniseOnTwoCores(benchmark::State& state) {
  const GreyImage& page = scannedPage();
  resetPeakRss();
  double before = peakRssMb(), pagesPerSecond = 0;
  for (auto _ : state) {
    constexpr int kEach = 4;
    auto start = Clock::now();
    std::thread a([&] {
      for (int i = 0; i < kEach; ++i) (void)recognise(page, 200);
    });
    std::thread b([&] {
      for (int i = 0; i < kEach; ++i) (void)recognise(page, 200);
    });
    a.join();
    b.join();
    pagesPerSecond = 2 * kEach / std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["pages_per_s"] = pagesPerSecond;
  state.counters["two_engines_mb"] = peakRssMb() - before;
}
BENCHMARK(BM_RecogniseOnTwoCores)->Unit(benchmark::kMillisecond)->Iterations(1);

// A four-page scanned writ dropped on a case: from the ingest to the review
// shown (the first four pages recognised on the worker).
void BM_ScannedWritDropToReview(benchmark::State& state) {
  fixtures::ScanSpec writ{fixtures::kWritLines, true, 0, 50};
  fixtures::ScanSpec page{{"IN THE HIGH COURT OF LAGOS STATE", "ENDORSEMENT OF CLAIM",
                           "The Claimant claims against the Defendant the sum of N5,000,000."},
                          true,
                          0,
                          50};
  const std::string pdf = fixtures::scannedPdf({writ, page, page, page});
  Running dw("ocr");
  dw.call({{"action", "start"}, {"width", 1440}});
  for (auto _ : state) {
    std::string token = dw.send("Writ scan.pdf", pdf);
    int done = dw.finishedCount();
    auto start = Clock::now();
    dw.call({{"action", "ingest"}, {"uploads", {token}}});
    dw.waitFor(done + 1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_ScannedWritDropToReview)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A 24-page scan filed: while its pages past the fourth are recognised in
// the background, the slowest answer to a case-list search.
void BM_ActionsWhileAScanIsRecognised(benchmark::State& state) {
  fixtures::ScanSpec page{fixtures::kWritLines, true, 0, 50};
  const std::string pdf = fixtures::scannedPdf(std::vector<fixtures::ScanSpec>(24, page));
  Running dw("ocr-background");
  dw.call({{"action", "start"}, {"width", 1440}});
  double slowest = 0;
  for (auto _ : state) {
    std::string token = dw.send("Long scan.pdf", pdf);
    int done = dw.finishedCount();
    dw.call({{"action", "ingest"}, {"uploads", {token}}});
    dw.waitFor(done + 1);
    // The background reading of pages 5-24 takes about twenty seconds.
    auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end) {
      auto asked = Clock::now();
      dw.call({{"action", "search"}, {"value", "Stiles"}});
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  state.counters["slowest_search_ms"] = slowest;
}
BENCHMARK(BM_ActionsWhileAScanIsRecognised)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace dw
