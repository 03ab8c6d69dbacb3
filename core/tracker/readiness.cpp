/*
 * Turns the marks on a case into percentages. score finds each done mark on the checklist of the
 * case's side, adds its priority to its stage, then works out the stage and overall figures with
 * weightedPct.
 */
#include "tracker/readiness.h"

#include "base/decimal.h"

namespace dw {

int weightedPct(int gain, int weight) {
  if (weight <= 0) return 0;
  return static_cast<int>(roundHalfUp(static_cast<double>(gain) / weight * 100));
}

Readiness score(const Case& c) {
  Readiness r;
  r.stages = &stagesFor(c.side);
  const auto& stages = *r.stages;
  std::vector<int> gain(stages.size(), 0), done(stages.size(), 0);
  for (auto& [id, mark] : c.checks.entries()) {
    if (!mark.isDone()) continue;
    auto place = locateItem(stages, id);
    if (!place) continue;
    gain[place->stage] += stages[place->stage].items[place->item].prio;
    ++done[place->stage];
  }
  int totalGain = 0, totalWeight = 0;
  r.per.reserve(stages.size());
  for (size_t s = 0; s < stages.size(); ++s) {
    int weight = 0;
    for (auto& item : stages[s].items) weight += item.prio;
    int total = static_cast<int>(stages[s].items.size());
    r.per.push_back({&stages[s], weightedPct(gain[s], weight), done[s], total});
    totalGain += gain[s];
    totalWeight += weight;
    r.done += done[s];
    r.total += total;
  }
  // Uses the summed weights, not the average of the stages: a plaintiff with only "pre" complete
  // has 21 of 73, shown as 29, where averaging five stages would give 20.
  r.pct = weightedPct(totalGain, totalWeight);
  return r;
}

ReadinessBand band(int pct) {
  if (pct >= 80) return {"Trial ready", "ok"};
  if (pct >= 50) return {"On track", "warn"};
  if (pct >= 25) return {"Gaps to close", "warn"};
  return {"At risk", "bad"};
}

}  // namespace dw
