// The words recognised on a PDF's scanned pages, as the document store keeps
// them beside its bytes: one JSON line a scanned page, appended as each is
// read, a line saying how far the pages have been looked through, and a last
// line once every page has been. A line cut short (the program stopped while
// writing it) is ignored, and reading resumes after the last whole one.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/extract.h"
#include "store/document_store.h"

namespace dw {

struct ScanWords {
  std::vector<RecognisedPage> pages;  // in page order
  int through = 0;                    // pages 1..through have been looked through
  bool done = false;                  // every page has
};

// One page's line: {"page": 5, "dpi": 200, "width": …, "height": …, "turned": 0,
// "words": [["Suit", left, top, right, bottom, 1], …]} (1: the word starts a line).
std::string pageLine(const RecognisedPage& page);
// {"through": 4} and {"done": true}.
std::string throughLine(int page);
std::string doneLine();

ScanWords parseScanWords(std::string_view lines);
// The words of one page, reading only its line; none when it has none.
std::optional<RecognisedPage> scanPage(std::string_view lines, int page);

// What filing read of a PDF (its scanned pages among the first kTextPages),
// kept for the document `id` of `pageCount` pages.
Status keepFiledWords(DocumentStore& store, const std::string& id, int pageCount,
                      const std::vector<RecognisedPage>& recognised);

// Who hears of a document's scanned pages as their words are kept: each
// page, then once that every page has been looked through.
struct ScanListener {
  std::function<void(const std::string& id, const RecognisedPage& page)> page;
  std::function<void(const std::string& id)> done;
};

// Recognises the scanned pages of document `id` not yet looked through, one
// at a time, adding each to what the store keeps and telling `listener`.
// Stops, leaving what was read, when `stop` is set or the document is
// removed (its words then go with it). A page that cannot be drawn or read
// is passed over.
void recogniseRest(DocumentStore& store, const std::string& id, const std::atomic<bool>& stop,
                   const ScanListener& listener = {});

}  // namespace dw
