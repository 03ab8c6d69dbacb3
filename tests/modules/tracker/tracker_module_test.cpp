/*
 * Checks the figure the tracker module gives for a seeded case and for an empty one.
 */
#include "modules/tracker/tracker_module.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "fake_files.h"
#include "sample/sample_practice.h"
#include "test_clock.h"

namespace dw {
namespace {

TEST(TrackerModule, FigureIsTheScoreAndItsBand) {
  // Pinned before the data is seeded, so seeding and scoring see the same day.
  PinnedClock clock{localNoon("2026-12-15")};
  PracticeData data = seed();
  FakeFiles files;
  DocumentStore store(files);
  TrackerModule module({store, {}});
  EXPECT_EQ(module.figure(data.cases[0]), "68% \xC2\xB7 On track");
  EXPECT_EQ(module.figure(Case{}), "0% \xC2\xB7 At risk");
}

}  // namespace
}  // namespace dw
