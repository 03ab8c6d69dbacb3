// Readiness: the priority-weighted share of a case's checklist that is done,
// overall and per stage. Never stored; recomputed whenever a view needs it.
#pragma once

#include <string_view>
#include <vector>

#include "model/records.h"
#include "tracker/checklist.h"

namespace dw {

struct StageReadiness {
  const ChecklistStage* s = nullptr;
  int pct = 0;
  int done = 0;
  int total = 0;
};

struct Readiness {
  int pct = 0;
  int done = 0;
  int total = 0;
  std::vector<StageReadiness> per;
  const std::vector<ChecklistStage>* stages = nullptr;
};

// `score`: only `done` counts; marks not on the side's checklist are ignored.
Readiness score(const Case& c);

struct ReadinessBand {
  std::string_view t;  // "Trial ready", "On track", "Gaps to close", "At risk"
  std::string_view c;  // palette variable: "ok", "warn", "bad"
};

// `band`: 80+ Trial ready, 50-79 On track, 25-49 Gaps to close, else At risk.
ReadinessBand band(int pct);

// gain ÷ weight × 100 rounded half up, as every readiness figure is shown.
int weightedPct(int gain, int weight);

}  // namespace dw
