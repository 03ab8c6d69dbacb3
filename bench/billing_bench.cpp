// The billing portal over a large practice (2,000 cases, 50,000 ledger
// entries, 4,000 invoices), and a statement of 200 lines as HTML; the
// page's pouring of that statement is timed by bench/statement_pour.mjs.
#include <benchmark/benchmark.h>

#include "base/dates.h"
#include "base/text.h"
#include "billing/ledger_rules.h"
#include "modules/billing/fin_docs.h"
#include "modules/billing/portal.h"
#include "practice_fixture.h"

namespace dw {
namespace {

constexpr int kEntriesPerCase = 25;

// largePractice's ten entries a case, and unbilled work up to 25.
const PracticeData& billedPractice() {
  static const PracticeData data = [] {
    PracticeData p = largePractice();
    for (auto& c : p.cases)
      for (int e = static_cast<int>(c.billing->entries.size()); e < kEntriesPerCase; ++e) {
        LedgerEntry& entry = c.billing->entries.emplace_back();
        entry.id = uid();
        entry.date = dPlus(-30 + e);
        entry.kind = e % 3 ? "time" : "fee";
        entry.desc = "Review of documents and correspondence with the client";
        entry.earner = "A. O. Kestrel";
        entry.hours = e % 3 ? 0.3 * e : 0;
        entry.rate = e % 3 ? 150000 : 0;
        entry.amount = e % 3 ? 0 : 150000.5;
      }
    return p;
  }();
  return data;
}

void drawTab(benchmark::State& state, const char* tab) {
  const PracticeData& data = billedPractice();
  BillingView view;
  view.btab = tab;
  size_t bytes = 0;
  for (auto _ : state) {
    Html pane = renderBilling(data, nullptr, view, today());
    bytes = pane.str().size();
    benchmark::DoNotOptimize(pane);
  }
  state.counters["KB"] = bytes / 1024.0;
}

void BM_FirmOverview(benchmark::State& state) {
  drawTab(state, "overview");
}
BENCHMARK(BM_FirmOverview)->Unit(benchmark::kMillisecond);

void BM_InvoicesRegister(benchmark::State& state) {
  drawTab(state, "invoices");
}
BENCHMARK(BM_InvoicesRegister)->Unit(benchmark::kMillisecond);

// One client with 100 invoices and 100 payments: 200 statement lines.
void BM_Statement200Lines(benchmark::State& state) {
  static const PracticeData data = [] {
    PracticeData p = largePractice(50);
    for (auto& c : p.cases) {
      c.client = "One Client Ltd";
      while (c.billing->invoices.size() < 2) c.billing->invoices.push_back(c.billing->invoices[0]);
      while (c.billing->payments.size() < 2) c.billing->payments.push_back(c.billing->payments[0]);
    }
    return p;
  }();
  for (auto _ : state) {
    Html doc = statementHTML(data, *data.settings, "One Client Ltd", "", "", today());
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_Statement200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
