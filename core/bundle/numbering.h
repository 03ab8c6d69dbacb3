// Numbering the bundle: the included documents grouped by tab, each
// document's page reference, and how the index's own page count is settled.
//
// The index is poured first with every reference set to the widest
// placeholder and its pages counted; the documents are numbered from that
// count and the index is poured again with the real references. Should that
// take a different number of pages, the references would be wrong: IndexFit
// numbers again for the new count until a pour takes the pages it was
// numbered for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace dw {

// The widest reference, which the index is first measured with.
inline constexpr std::string_view kRefPlaceholder =
    "0000\xE2\x80\x93"
    "0000";

// The documents of one tab, as places in the compile's list of documents.
struct TabGroup {
  std::string letter;
  std::vector<size_t> docs;
  bool operator==(const TabGroup&) const = default;
};

// One group per tab that holds a document of `docs` (given in bundle
// order), in tab order A to G.
std::vector<TabGroup> groupByTab(const std::vector<const CaseDocument*>& docs);

// "<start>" for one page, "<start>–<end>" for more; "—" for a document that
// gave no pages.
std::string pageRef(int start, int pages);

struct Numbering {
  std::vector<int> starts;        // each document's first page number
  std::vector<std::string> refs;  // each document's reference
  int total = 0;                  // the bundle's numbered pages
  bool operator==(const Numbering&) const = default;
};

// The first index page is page 1; the cover is never counted. After the
// index's `indexPages`, each group's divider (when `dividers`) takes a page,
// then its documents take `docPages` each, in order.
Numbering number(const std::vector<TabGroup>& groups, const std::vector<int>& docPages,
                 int indexPages, bool dividers);

// Settling the index's page count. `assumed()` is the count to number the
// documents for; after each pour of the index with those references,
// `settle` is told the pages it took.
class IndexFit {
 public:
  explicit IndexFit(int measured) : assumed_(measured) {}

  int assumed() const { return assumed_; }

  // True when the numbering holds: the index is then `assumed()` pages, the
  // poured ones followed by `assumed() - poured` blank pages if it took
  // fewer. False when it must be numbered for `assumed()` again and poured
  // again. A count that was tried before and did not hold ends the search:
  // the larger count is kept and made up with blank pages, so the search
  // always ends and the references are always true.
  bool settle(int poured);

 private:
  int assumed_;
  std::vector<int> tried_;
};

}  // namespace dw
