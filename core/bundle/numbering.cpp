#include "bundle/numbering.h"

#include <algorithm>

#include "bundle/sections.h"

namespace dw {

std::vector<TabGroup> groupByTab(const std::vector<const CaseDocument*>& docs) {
  std::vector<TabGroup> groups;
  for (auto& s : SECTIONS) {
    TabGroup g{std::string(s.letter), {}};
    for (size_t i = 0; i < docs.size(); ++i)
      if (tabOf(*docs[i]) == s.letter) g.docs.push_back(i);
    if (!g.docs.empty()) groups.push_back(std::move(g));
  }
  return groups;
}

std::string pageRef(int start, int pages) {
  if (pages <= 0) return "\xE2\x80\x94";
  if (pages == 1) return std::to_string(start);
  return std::to_string(start) + "\xE2\x80\x93" + std::to_string(start + pages - 1);
}

Numbering number(const std::vector<TabGroup>& groups, const std::vector<int>& docPages,
                 int indexPages, bool dividers) {
  Numbering out;
  out.starts.resize(docPages.size());
  out.refs.resize(docPages.size());
  int n = indexPages;
  for (auto& g : groups) {
    if (dividers) ++n;
    for (size_t d : g.docs) {
      out.starts[d] = n + 1;
      out.refs[d] = pageRef(n + 1, docPages[d]);
      n += docPages[d];
    }
  }
  out.total = n;
  return out;
}

bool IndexFit::settle(int poured) {
  if (poured == assumed_) return true;
  bool triedBefore = std::find(tried_.begin(), tried_.end(), poured) != tried_.end();
  tried_.push_back(assumed_);
  if (triedBefore && poured < assumed_) return true;
  assumed_ = poured;
  return false;
}

}  // namespace dw
