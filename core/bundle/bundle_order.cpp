/*
 * Works out bundle order and changes it by rewriting each document's section and order, leaving
 * the case's own list as it is. Both moves rely on normaliseOrder, which gives the documents of a
 * tab consecutive numbers. The lists returned point into the case's documents, so they hold only
 * until documents are added or removed.
 */
#include "bundle/bundle_order.h"

#include <algorithm>

#include "bundle/sections.h"

namespace dw {

namespace {

// One body serves the const and the changeable case, so both sort by the same rule.
template <class C, class D>
std::vector<D*> ordered(C& c) {
  std::vector<D*> out;
  out.reserve(c.docs.size());
  for (auto& d : c.docs) out.push_back(&d);
  std::stable_sort(out.begin(), out.end(), [](D* a, D* b) {
    auto ta = tabOf(*a), tb = tabOf(*b);
    if (ta != tb) return ta < tb;
    return a->position() < b->position();
  });
  return out;
}

CaseDocument* findDoc(Case& c, std::string_view id) {
  for (auto& d : c.docs)
    if (d.id == id) return &d;
  return nullptr;
}

}  // namespace

std::vector<const CaseDocument*> bundleDocs(const Case& c) {
  return ordered<const Case, const CaseDocument>(c);
}

std::vector<CaseDocument*> bundleDocs(Case& c) {
  return ordered<Case, CaseDocument>(c);
}

std::vector<const CaseDocument*> includedDocs(const Case& c) {
  std::vector<const CaseDocument*> out;
  for (const CaseDocument* d : bundleDocs(c))
    if (d->included()) out.push_back(d);
  return out;
}

void normaliseOrder(Case& c) {
  std::string_view tab;
  int64_t next = 0;
  for (CaseDocument* d : bundleDocs(c)) {
    if (tabOf(*d) != tab) {
      tab = tabOf(*d);
      next = 0;
    }
    // Numbering follows a list sorted beforehand, so writing orders here cannot disturb the walk.
    d->order = next++;
  }
}

bool moveToTab(Case& c, std::string_view docId, std::string_view letter) {
  CaseDocument* d = findDoc(c, docId);
  if (!d || !isTab(letter) || d->section == letter) return false;
  d->section = std::string(letter);
  // In a tab holding 0, 1 and 2, the 999 sorts last and is renumbered to 3.
  d->order = 999;
  normaliseOrder(c);
  return true;
}

bool moveWithinTab(Case& c, std::string_view docId, int step) {
  // Swapping needs distinct orders: two documents both at 0 would swap and stay where they are.
  // This renumbering remains even when the move then returns false.
  normaliseOrder(c);
  std::vector<CaseDocument*> order = bundleDocs(c);
  auto at = std::find_if(order.begin(), order.end(), [&](auto* d) { return d->id == docId; });
  if (at == order.end()) return false;
  auto i = at - order.begin() + step;
  if (i < 0 || i >= static_cast<long>(order.size())) return false;
  CaseDocument* other = order[static_cast<size_t>(i)];
  // The next document in the list may belong to another tab, and swapping orders with it would not
  // exchange their places.
  if (tabOf(*other) != tabOf(**at)) return false;
  std::swap((*at)->order, other->order);
  return true;
}

}  // namespace dw
