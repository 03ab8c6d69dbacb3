// SearchIndexer: keeps the search index in step with the practice, on a
// thread of its own at a lower priority than everything the user does, and
// answers searches from any thread.
//
// After every change the core thread hands it the practice as it then stands
// (`follow`): each case's key, the rows of the cases that changed, and the
// stored documents. The thread brings the index to that state: rows of
// changed cases written again, cases and documents gone taken out, new
// documents read part by part (one transaction each, the newest first, so a
// document just filed is found at once even while the index is being built).
// It compares with what the index itself holds, so a first start, a missing
// or damaged file, a restore and a run cut short are all brought up to date
// the same way. The words recognised on scanned pages later come in through
// `recognised`.
//
// A full disk stops the writing with one notice; it is tried again a minute
// later, and searches go on from what is indexed. The practice itself is
// never touched.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/html.h"
#include "documents/extract.h"
#include "model/records.h"
#include "search/search_index.h"
#include "search/search_query.h"
#include "store/document_store.h"

namespace dw {

// One place a search found its words.
struct SearchHit {
  std::string caseId;
  std::string kind;  // a FieldRow kind, or "page": a stored document's text
  std::string item;  // the checklist item, or the document
  int part = 0;      // of a stored document's text: its page for a PDF
  std::string docKind;
  std::string docName;
  Html extract;  // the words found marked
  double rank = 0;
};

enum class SearchState {
  ready,        // the index holds the practice as it now is
  building,     // it is being brought up to date
  stopped,      // writing stopped (a full disk); what is indexed is searched
  unavailable,  // no index could be opened
};

struct SearchFound {
  std::optional<SearchQuery> query;  // none when nothing searchable was typed
  std::vector<SearchHit> hits;       // a case's own fields first, best first, then document text
  SearchState state = SearchState::ready;  // the index's, when it was read
};

class SearchIndexer {
 public:
  using Notice = std::function<void(const std::string& text)>;

  // The index is made anew once the text of removed documents in it is more
  // than this and more than the text still in reach.
  static constexpr int64_t kRebuildFrom = 32 << 20;

  // The index at `file`; `notice` tells every page of a full disk.
  SearchIndexer(std::filesystem::path file, DocumentStore& store, Notice notice,
                int64_t rebuildFrom = kRebuildFrom);
  ~SearchIndexer();  // stops after the document being written (its transaction is undone)
  SearchIndexer(const SearchIndexer&) = delete;
  SearchIndexer& operator=(const SearchIndexer&) = delete;

  // On the core thread, after a load or a change.
  void follow(const PracticeData& data);
  // A scanned page of a stored document was recognised (any thread).
  void recognised(const std::string& docId, const RecognisedPage& page);
  // Every page of the document has been looked through.
  void recognisedAll(const std::string& docId);

  // Any thread: what `typed` finds, up to about kMaxHits places.
  Result<SearchFound> find(std::string_view typed);
  SearchState state() const { return state_; }

  // Waits until the index holds what was followed (tests, benchmarks).
  void waitIdle();
  // For tests: the index file may grow to `pages` database pages only, as
  // on a disk that is nearly full.
  void limitPages(int pages);

  static constexpr int kMaxFieldHits = 40;
  static constexpr int kMaxPageHits = 16;
  static constexpr int kMaxPagesChecked = 48;

 private:
  // A case as the index should hold it: the key of its rows, and its
  // stored documents (shared with the next handing over while it is the
  // same).
  struct WantedCase {
    std::string id;
    std::string key;
    std::vector<IndexedDoc> docs;
  };
  // Every case of the practice, in its order.
  using Wanted = std::shared_ptr<const std::vector<std::shared_ptr<const WantedCase>>>;
  struct Scanned {
    std::string docId;
    std::optional<RecognisedPage> page;  // none: every page looked through
  };

  void run();
  bool openIndex();
  // Brings `index` to `wanted`; false when it stopped early (a change came,
  // the program stops, or a write failed).
  bool reconcile(SearchIndex& index, const Wanted& wanted);
  bool indexDocument(SearchIndex& index, const IndexedDoc& doc);
  // False when the write failed (and `index` may be gone).
  bool applyScanned(SearchIndex& index, const Scanned& s);
  // Whether the write went through; a damaged index is replaced by a new
  // one, and `index` is then gone.
  bool wrote(SearchIndex& index, const Status& status);
  // The index made anew beside the old one once most of the text it holds
  // is of documents since removed, and put in its place when it is whole.
  bool rebuildWhenMostlyUnreached(const Wanted& wanted);
  void swapInRebuilt();
  // The index taken out of use (and closed) once no search reads it.
  void takeIndex();
  std::shared_ptr<SearchIndex> current();
  std::string partText(const PageHit& hit);

  std::filesystem::path file_;
  DocumentStore& store_;
  Notice notice_;
  const int64_t rebuildFrom_;

  // Core thread only: what was last handed over.
  Wanted sent_;

  // Handed from the core thread to the indexing thread.
  std::mutex mu_;
  std::condition_variable changed_;
  Wanted pendingWanted_;
  std::map<std::string, std::vector<FieldRow>> pendingRows_;
  std::deque<Scanned> pendingScans_;
  std::optional<int> pendingPageLimit_;
  bool busy_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> fresh_{false};  // something new waits: a long build gives way to it

  // The indexing thread's own.
  std::map<std::string, std::vector<FieldRow>> rows_;  // every case's rows as last handed
  std::set<std::string> lastDocIds_;
  bool caughtUp_ = false;  // the words read while the program was not running are in
  bool fullNoticeGiven_ = false;
  std::unique_ptr<SearchIndex> rebuild_;

  mutable std::mutex indexMu_;
  std::shared_ptr<SearchIndex> index_;
  std::atomic<SearchState> state_{SearchState::building};

  std::mutex textsMu_;
  std::map<std::string, std::string> texts_;  // "<doc>#<part>" -> text, a few recent ones
  std::deque<std::string> textOrder_;

  std::thread thread_;
};

}  // namespace dw
