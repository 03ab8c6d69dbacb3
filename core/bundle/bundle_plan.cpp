/*
 * Takes the numbering first, since its total goes into the foot of each stamped page, then appends
 * pages in print order, each numbered by its position.
 */
#include "bundle/bundle_plan.h"

namespace dw {

BundlePlan makePlan(const Case& c, const BundleSettings& s, const std::vector<TabGroup>& groups,
                    const std::vector<int>& docPages, int indexPages) {
  BundlePlan plan;
  plan.numbering = number(groups, docPages, indexPages, s.dividers);
  const int total = plan.numbering.total;
  const std::string suit = "Suit No: " + (c.suit.empty() ? std::string("\xE2\x80\x94") : c.suit);
  const std::string foot = c.name + " \xC2\xB7 " + (s.title.empty() ? "Trial Bundle" : s.title);
  auto add = [&](PageSource source, size_t part, int page) {
    // With a cover already in the list, the first index page finds size 1 and takes 1; without one
    // it finds 0 and adds 1. The cover must therefore go in before the first call.
    int n = static_cast<int>(plan.pages.size()) + (s.cover ? 0 : 1);
    std::string i = std::to_string(n);
    plan.pages.push_back(
        {source, part, page, n, {suit, i, foot, "Page " + i + " of " + std::to_string(total)}});
  };
  if (s.cover) plan.pages.push_back({});
  for (int p = 0; p < indexPages; ++p) add(PageSource::index, 0, p);
  for (size_t g = 0; g < groups.size(); ++g) {
    if (s.dividers) add(PageSource::divider, g, 0);
    for (size_t d : groups[g].docs)
      for (int p = 0; p < docPages[d]; ++p) add(PageSource::document, d, p);
  }
  return plan;
}

}  // namespace dw
