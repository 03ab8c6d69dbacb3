// BundlePlan: a compiled bundle as a value, whatever lays it out: every page
// in print order, where it comes from, its number and the texts of its
// furniture. The page in the browser assembles its A4 pages by it; a
// writer of PDF files can take the same plan.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/page_stamps.h"
#include "bundle/numbering.h"
#include "model/records.h"

namespace dw {

enum class PageSource { cover, index, divider, document };

struct PlanPage {
  PageSource source = PageSource::cover;
  size_t part = 0;    // a divider's group, or a document's place in the compile's list
  int page = 0;       // the page within its part, from 0
  int number = 0;     // the bundle's page number; 0 for the cover
  PageStamps stamps;  // all empty on the cover
  bool operator==(const PlanPage&) const = default;
};

struct BundlePlan {
  std::vector<PlanPage> pages;  // in print order
  Numbering numbering;
  bool operator==(const BundlePlan&) const = default;
};

// The plan of a bundle whose index takes `indexPages` and whose documents
// (in compile order) take `docPages`: the cover when the settings ask for
// it, the index, then each group's divider (when asked for) and documents.
// Every page but the cover is stamped: "Suit No: <suit>" and its number at
// the head, "<case name> · <title>" and "Page <i> of <n>" at the foot.
BundlePlan makePlan(const Case& c, const BundleSettings& s, const std::vector<TabGroup>& groups,
                    const std::vector<int>& docPages, int indexPages);

}  // namespace dw
