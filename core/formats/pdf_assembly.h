// A PDF put together from a base PDF and the pages of other PDFs: each base
// page may have a page of a source PDF drawn into a rectangle of it, copied
// as it is (its text stays text, its images keep their bytes), and the file
// gets an outline (bookmarks), links between its pages, page labels and its
// document information. It knows nothing of bundles: callers say which page
// goes where.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"
#include "formats/ocr.h"

namespace dw {

// A rectangle on a page in points, from the page's bottom-left corner.
struct PdfRect {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// A page of a source drawn into a base page: scaled (keeping its shape) to
// fill `slot` and centred in it; `turn` turns it a quarter anticlockwise
// first, its top to the left, as a landscape page in a portrait book.
struct PdfPlacement {
  size_t source = 0;  // the source's place in the list of sources
  int page = 0;       // from 0
  PdfRect slot;
  bool turn = false;
};

// A link: clicking `rect` opens page `target` (from 0), the whole page shown.
struct PdfLink {
  PdfRect rect;
  int target = 0;
};

struct PdfOutlineItem {
  std::string title;
  int page = 0;  // from 0
  std::vector<PdfOutlineItem> children;
};

// From page `from` (from 0) on, pages are labelled `prefix` followed, when
// `numbered`, by a number counting up from `start`.
struct PdfPageLabel {
  int from = 0;
  std::string prefix;
  bool numbered = false;
  int start = 1;
};

struct PdfInfo {
  std::string title, author, creator;
  std::string created;  // "D:YYYYMMDDHHmmSS"
};

struct PdfAssembly {
  // One entry per base page: the source page drawn on it, if any.
  std::vector<std::optional<PdfPlacement>> placements;
  // For each source (or fewer): the words recognised on its scanned pages,
  // by page (from 0), laid invisibly over those pages where they are placed.
  std::vector<std::map<int, OcrPage>> words;
  // One entry per base page (or fewer): the links on it.
  std::vector<std::vector<PdfLink>> links;
  std::vector<PdfOutlineItem> outline;
  std::vector<PdfPageLabel> labels;
  PdfInfo info;
};

// The assembled PDF's bytes. `base` is the PDF whose pages the file is made
// of (as many as `placements`); `sources` the PDFs named by placements. A
// base or source that cannot be read, a placement naming a page that is not
// there, or a page count that does not match, fails with `name` in the
// message.
Result<std::string> assemblePdf(const PdfAssembly& plan, const Bytes& base,
                                const std::vector<Bytes>& sources,
                                const std::vector<std::string>& sourceNames);

}  // namespace dw
