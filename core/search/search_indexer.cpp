#include "search/search_indexer.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "base/thread_guard.h"
#include "documents/document_text.h"
#include "documents/scan_words.h"
#include "search/case_rows.h"
#include "search/extract.h"

namespace dw {

namespace {

// How long a full disk is left before writing is tried again.
constexpr auto kRetryAfterFull = std::chrono::seconds(60);
// How much page text is kept at hand for extracts.
constexpr size_t kTextsKept = 256;

std::filesystem::path rebuildFile(const std::filesystem::path& file) {
  return file.parent_path() / "search.new.db";
}

bool isStored(const CaseDocument& d) {
  return d.kind == "pdf" || d.kind == "docx" || d.kind == "xlsx";
}

}  // namespace

SearchIndexer::SearchIndexer(std::filesystem::path file, DocumentStore& store, Notice notice,
                             int64_t rebuildFrom)
    : file_(std::move(file)),
      store_(store),
      notice_(std::move(notice)),
      rebuildFrom_(rebuildFrom),
      thread_([this] { run(); }) {}

SearchIndexer::~SearchIndexer() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SearchIndexer::follow(const PracticeData& data) {
  // Only a case whose key changed has its rows made and its documents
  // listed; the others are handed over as they were, found where they were
  // unless cases came or went.
  std::unordered_map<std::string_view, const std::shared_ptr<const WantedCase>*> moved;
  const bool same = sent_ && sent_->size() == data.cases.size();
  if (sent_ && !same)
    for (const auto& c : *sent_) moved.emplace(c->id, &c);
  auto wanted = std::make_shared<std::vector<std::shared_ptr<const WantedCase>>>();
  wanted->reserve(data.cases.size());
  std::map<std::string, std::vector<FieldRow>> rows;
  for (size_t i = 0; i < data.cases.size(); ++i) {
    const Case& c = data.cases[i];
    std::string key = caseKey(c);
    const std::shared_ptr<const WantedCase>* sent = nullptr;
    if (same && (*sent_)[i]->id == c.id) sent = &(*sent_)[i];
    if (auto found = moved.find(c.id); found != moved.end()) sent = found->second;
    if (sent && (*sent)->key == key) {
      wanted->push_back(*sent);
      continue;
    }
    rows[c.id] = caseRows(c);
    auto made = std::make_shared<WantedCase>(WantedCase{c.id, std::move(key), {}});
    for (const CaseDocument& d : c.docs)
      if (isStored(d)) made->docs.push_back({d.id, c.id, d.kind, d.name});
    wanted->push_back(std::move(made));
  }
  sent_ = wanted;
  {
    std::lock_guard lock(mu_);
    pendingWanted_ = std::move(wanted);
    for (auto& [id, r] : rows) pendingRows_[id] = std::move(r);
    fresh_ = true;
  }
  changed_.notify_all();
}

void SearchIndexer::recognised(const std::string& docId, const RecognisedPage& page) {
  {
    std::lock_guard lock(mu_);
    pendingScans_.push_back({docId, page});
    fresh_ = true;
  }
  changed_.notify_all();
}

void SearchIndexer::recognisedAll(const std::string& docId) {
  {
    std::lock_guard lock(mu_);
    pendingScans_.push_back({docId, std::nullopt});
    fresh_ = true;
  }
  changed_.notify_all();
}

void SearchIndexer::limitPages(int pages) {
  {
    std::lock_guard lock(mu_);
    pendingPageLimit_ = pages;
    fresh_ = true;
  }
  changed_.notify_all();
}

void SearchIndexer::waitIdle() {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [this] {
    return stop_ || (!busy_ && !pendingWanted_ && pendingScans_.empty() && !pendingPageLimit_);
  });
}

std::shared_ptr<SearchIndex> SearchIndexer::current() {
  std::lock_guard lock(indexMu_);
  return index_;
}

bool SearchIndexer::openIndex() {
  auto opened = SearchIndex::open(file_);
  if (!opened) {
    state_ = SearchState::unavailable;
    return false;
  }
  std::lock_guard lock(indexMu_);
  index_ = std::shared_ptr<SearchIndex>(std::move(*opened));
  return true;
}

// Whether a write went through. A full disk stops writing (told once); a
// damaged file is set aside and made anew, and everything is written again.
bool SearchIndexer::wrote(SearchIndex& index, const Status& status) {
  if (status) return true;
  if (&index == rebuild_.get()) {
    // The new index is only a copy in the making: it is given up and tried
    // again later.
    rebuild_.reset();
    SearchIndex::removeFiles(rebuildFile(file_));
    return false;
  }
  if (index.fault() == IndexFault::full) {
    state_ = SearchState::stopped;
    if (!fullNoticeGiven_)
      notice_(
          "Search has stopped bringing itself up to date: the disk is full. It goes on once "
          "there is room; your cases are saved as ever.");
    fullNoticeGiven_ = true;
  } else if (index.fault() == IndexFault::damaged) {
    takeIndex();
    SearchIndex::setAside(file_);
    caughtUp_ = false;
    openIndex();
  }
  return false;
}

void SearchIndexer::run() {
  // Below the core thread and the hosts': the user's own work comes first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  openIndex();
  Wanted wanted;
  bool behind = false;  // the last round stopped early and goes on at once
  for (;;) {
    Wanted next;
    std::map<std::string, std::vector<FieldRow>> rows;
    std::deque<Scanned> scans;
    std::optional<int> pageLimit;
    {
      std::unique_lock lock(mu_);
      busy_ = false;
      changed_.notify_all();
      changed_.wait_for(lock, kRetryAfterFull, [&] {
        return stop_ || pendingWanted_ || !pendingScans_.empty() || pendingPageLimit_ ||
               (behind && state_ != SearchState::stopped);
      });
      if (stop_) return;
      next = std::move(pendingWanted_);
      pendingWanted_.reset();
      rows = std::move(pendingRows_);
      pendingRows_.clear();
      scans = std::move(pendingScans_);
      pendingScans_.clear();
      pageLimit = pendingPageLimit_;
      pendingPageLimit_.reset();
      fresh_ = false;
      busy_ = true;
    }
    (void)guarded([&] {
      for (auto& [id, r] : rows) rows_[id] = std::move(r);
      if (next) wanted = std::move(next);
      // The index is this thread's own to replace (a damaged one is made
      // anew), so it is reached through index_ after every step, never
      // through a copy that would keep the old one open.
      if (!index_ && !openIndex()) return;
      if (pageLimit) index_->limitPages(*pageLimit);
      if (state_ == SearchState::stopped) state_ = SearchState::building;
      for (const Scanned& s : scans) {
        if (!index_) return;
        (void)applyScanned(*index_, s);
        if (rebuild_) (void)applyScanned(*rebuild_, s);
      }
      if (!wanted || !index_) return;
      state_ = SearchState::building;
      behind = !reconcile(*index_, wanted);
      if (state_ == SearchState::stopped) return;
      if (!behind) behind = !rebuildWhenMostlyUnreached(wanted);
      if (!behind) {
        state_ = SearchState::ready;
        fullNoticeGiven_ = false;
      }
    });
  }
}

bool SearchIndexer::reconcile(SearchIndex& index, const Wanted& wanted) {
  const bool rebuilding = &index == rebuild_.get();
  std::set<std::string_view> cases;
  for (const auto& c : *wanted) cases.insert(c->id);
  auto forEachDoc = [&](const auto& visit) {
    for (const auto& c : *wanted)
      for (const IndexedDoc& d : c->docs)
        if (!visit(d)) return false;
    return true;
  };
  // The cases' own rows: quick, and what most searches find.
  std::map<std::string, std::string> have = index.caseKeys();
  for (const auto& c : *wanted) {
    auto had = have.find(c->id);
    if (had != have.end() && had->second == c->key) continue;
    auto rows = rows_.find(c->id);
    if (rows == rows_.end()) continue;  // its rows come with the next change
    if (!wrote(index, index.putCase(c->id, c->key, rows->second))) return false;
  }
  for (const auto& [id, key] : have)
    if (!cases.contains(id) && !wrote(index, index.removeCase(id))) return false;
  for (auto it = rows_.begin(); it != rows_.end();)
    it = cases.contains(it->first) ? std::next(it) : rows_.erase(it);

  // Documents: those gone first, then those not yet in, the newest first.
  std::map<std::string, bool> docs = index.documents();
  std::set<std::string> ids;
  std::vector<const IndexedDoc*> todo;
  forEachDoc([&](const IndexedDoc& d) {
    ids.insert(d.id);
    if (!docs.contains(d.id)) todo.push_back(&d);
    return true;
  });
  for (const auto& [id, complete] : docs)
    if (!ids.contains(id) && !wrote(index, index.removeDocument(id))) return false;
  if (!rebuilding) {
    std::stable_partition(todo.begin(), todo.end(),
                          [&](const IndexedDoc* d) { return !lastDocIds_.contains(d->id); });
    lastDocIds_ = std::move(ids);
  }
  for (const IndexedDoc* d : todo) {
    if (stop_ || fresh_) return false;
    if (!indexDocument(index, *d)) return false;
  }
  if (rebuilding || caughtUp_) return true;
  // The words of scanned pages read while the program was not running.
  bool caughtUp = forEachDoc([&](const IndexedDoc& d) {
    auto had = docs.find(d.id);
    if (had == docs.end() || had->second) return true;
    if (stop_ || fresh_) return false;
    ScanWords words = parseScanWords(store_.words(d.id).value_or(""));
    for (const RecognisedPage& page : words.pages)
      if (!applyScanned(index, {d.id, page})) return false;
    return !words.done || applyScanned(index, {d.id, std::nullopt});
  });
  caughtUp_ = caughtUp;
  return caughtUp;
}

bool SearchIndexer::indexDocument(SearchIndex& index, const IndexedDoc& doc) {
  ScanWords words = parseScanWords(store_.words(doc.id).value_or(""));
  auto bytes = store_.get(doc.id);
  const bool complete = doc.kind != "pdf" || words.done || !bytes;
  return wrote(index, index.putDocument(doc, complete, [&](const SearchIndex::AddPart& add) {
    // A document whose bytes are gone or cannot be read is kept without
    // text, so it is not read again and again.
    if (!bytes) return Status::ok();
    Status written = Status::ok();
    (void)forEachTextPart(doc.name, doc.kind, *bytes, words, [&](TextPart part) {
      written = stop_ ? Status::error("stopped") : add(part.number, part.text);
      return bool(written);
    });
    return written;
  }));
}

bool SearchIndexer::applyScanned(SearchIndex& index, const Scanned& s) {
  if (!s.page) return wrote(index, index.markComplete(s.docId));
  std::string text = s.page->words.text();
  if (text.find_first_not_of(" \n") == std::string::npos) return true;
  return wrote(index, index.addPart(s.docId, s.page->page, text));
}

bool SearchIndexer::rebuildWhenMostlyUnreached(const Wanted& wanted) {
  if (!rebuild_) {
    int64_t unreached = index_->unreachedChars();
    if (unreached < rebuildFrom_ || unreached < index_->liveChars()) return true;
    SearchIndex::removeFiles(rebuildFile(file_));
    auto made = SearchIndex::open(rebuildFile(file_));
    if (!made) return true;  // tried again after the next change
    rebuild_ = std::move(*made);
  }
  // Given up (a write failed), it is tried again after the next change;
  // paused for one, it goes on at once.
  if (!reconcile(*rebuild_, wanted)) return !rebuild_;
  swapInRebuilt();
  return true;
}

void SearchIndexer::takeIndex() {
  std::shared_ptr<SearchIndex> old;
  {
    std::lock_guard lock(indexMu_);
    old = std::move(index_);
  }
  // A search still reading it finishes first.
  while (old && old.use_count() > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SearchIndexer::swapInRebuilt() {
  takeIndex();
  rebuild_.reset();
  SearchIndex::removeFiles(file_);
  std::error_code failed;
  std::filesystem::rename(rebuildFile(file_), file_, failed);
  openIndex();
}

std::string SearchIndexer::partText(const PageHit& hit) {
  auto keyOf = [&](int part) { return hit.doc.id + "#" + std::to_string(part); };
  {
    std::lock_guard lock(textsMu_);
    if (auto kept = texts_.find(keyOf(hit.part)); kept != texts_.end()) return kept->second;
  }
  auto bytes = store_.get(hit.doc.id);
  if (!bytes) return "";
  std::string wanted;
  auto keep = [&](int part, std::string text) {
    if (part == hit.part) wanted = text;
    std::lock_guard lock(textsMu_);
    std::string key = keyOf(part);
    if (texts_.emplace(key, std::move(text)).second) textOrder_.push_back(std::move(key));
    while (textOrder_.size() > kTextsKept) {
      texts_.erase(textOrder_.front());
      textOrder_.pop_front();
    }
  };
  if (hit.doc.kind == "pdf") {
    auto page = pdfPageText(hit.doc.name, *bytes, store_.words(hit.doc.id).value_or(""), hit.part);
    keep(hit.part, page ? std::move(*page) : "");
  } else {
    // A Word file or workbook is read whole: every part it gives is kept,
    // for the other places found in it.
    (void)forEachTextPart(hit.doc.name, hit.doc.kind, *bytes, ScanWords{}, [&](TextPart p) {
      keep(p.number, std::move(p.text));
      return true;
    });
  }
  return wanted;
}

Result<SearchFound> SearchIndexer::find(std::string_view typed) {
  SearchFound found;
  found.state = state_;
  found.query = parseQuery(typed);
  if (!found.query) return found;
  const SearchQuery& q = *found.query;
  auto index = current();
  if (!index) return Status::error("Search is not available just now. Try again in a moment.");
  auto fields = index->findFields(q, kMaxFieldHits);
  if (!fields) return fields.status();
  // A query that asks for words in order or together is checked on each
  // page's text, so more pages are looked at to find enough that hold.
  auto pages = index->findPages(q, q.placesMatter() ? kMaxPagesChecked : kMaxPageHits);
  if (!pages) return pages.status();
  for (const FieldHit& f : *fields)
    found.hits.push_back({f.caseId, f.kind, f.item, 0, "", "", extractOf(f.text, q), f.rank});
  int kept = 0;
  for (const PageHit& p : *pages) {
    if (kept == kMaxPageHits) break;
    std::string text = partText(p);
    if (q.placesMatter() && !q.holdsIn(text)) continue;
    found.hits.push_back({p.doc.caseId, "page", p.doc.id, p.part, p.doc.kind, p.doc.name,
                          extractOf(text, q), p.rank});
    ++kept;
  }
  return found;
}

}  // namespace dw
