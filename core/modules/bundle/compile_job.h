// CompileJob: one compile of a bundle, as Compiles keeps it (see there).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.h"
#include "bundle/bundle_plan.h"
#include "bundle/doc_content.h"
#include "bundle/numbering.h"
#include "model/records.h"
#include "modules/bundle/compiles.h"

namespace dw {

struct CompileJob {
  std::string id;
  // The case as it was at the start, with its included documents in bundle
  // order as `docs`; never changed afterwards, so the worker reads it
  // without the lock.
  Case facts;
  BundleSettings settings;
  size_t key = 0;      // bundleKey at the start
  bool stale = false;  // the case's documents changed meanwhile (Compiles::invalidate)
  CivilDate today;

  CompilePhase phase = CompilePhase::preparing;
  std::string status;
  std::chrono::steady_clock::time_point pushedAt;  // the last status pushed

  std::vector<DocContent> contents;  // one per document, in order
  std::vector<TabGroup> groups;
  std::vector<int> docPages;  // pages of each document once counted
  // Where a document's content ran past a page's bottom edge: the
  // document's place in `contents` and its page (from 0).
  std::vector<std::pair<size_t, int>> cut;
  std::optional<IndexFit> fit;
  std::optional<BundlePlan> plan;
};

}  // namespace dw
