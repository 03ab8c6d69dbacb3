#include "modules/bundle/compiles.h"

#include <algorithm>
#include <charconv>

#include "base/json_writer.h"
#include "base/text.h"
#include "base/thread_guard.h"
#include "bundle/bundle_key.h"
#include "bundle/bundle_order.h"
#include "bundle/compile_texts.h"
#include "modules/bundle/bundle_work.h"
#include "modules/bundle/compile_job.h"

namespace dw {

namespace {

// Rendering a long PDF writes a status per page; the page hears of the
// first, the last and one at most this often between, and redraws show the
// latest.
constexpr auto kStatusEvery = std::chrono::milliseconds(100);

constexpr std::string_view kStoppedForAnother =
    "the bundle of another case was started before this one was laid out. Compile it again.";

int renderThreads() {
  unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 4u));
}

// A whole number of `text`, or nothing.
std::optional<size_t> number(std::string_view text) {
  size_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace

Compiles::Compiles(DocumentStore& store, Push push)
    : store_(store), push_(std::move(push)), threads_(renderThreads()) {}

Compiles::~Compiles() {
  stopping_ = true;
  for (auto& w : workers_) w.thread.join();
}

std::shared_ptr<CompileJob> Compiles::find(const std::string& job) const {
  auto it = jobs_.find(job);
  return it == jobs_.end() ? nullptr : it->second;
}

std::string Compiles::start(const Case& c) {
  auto job = std::make_shared<CompileJob>();
  job->id = uid();
  job->facts = c;
  job->facts.docs.clear();
  for (const CaseDocument* d : includedDocs(c)) job->facts.docs.push_back(*d);
  job->settings = c.bundle.value_or(BundleSettings{});
  job->key = bundleKey(c);
  job->today = today();
  std::vector<const CaseDocument*> docs;
  for (auto& d : job->facts.docs) docs.push_back(&d);
  job->groups = groupByTab(docs);
  job->status = preparingText(job->facts.docs.front().name);

  std::vector<std::shared_ptr<CompileJob>> stopped;
  std::unique_lock lock(mu_);
  // One compile per case: an earlier one of this case, and its compiled
  // bundle, make way.
  std::erase_if(jobs_, [&](auto& entry) { return entry.second->facts.id == c.id; });
  if (!jobs_.count(cache_)) cache_.clear();
  // At most one unfinished compile holds its documents' pages: another
  // case's (one its page left before laying it out) is stopped, and says so.
  for (auto& [id, other] : jobs_)
    if (other->phase == Phase::preparing || other->phase == Phase::ready) {
      other->phase = Phase::failed;
      other->contents.clear();
      other->status = failedText(kStoppedForAnother);
      stopped.push_back(other);
    }
  jobs_[job->id] = job;
  // Workers that have finished are joined here, so they do not pile up.
  workers_.remove_if([](Worker& w) {
    if (!*w.finished) return false;
    w.thread.join();
    return true;
  });
  auto finished = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([this, job, finished] {
                        if (auto fault = guarded([&] { prepare(job); })) fail(*job, *fault);
                        *finished = true;
                      }),
                      finished});
  lock.unlock();
  for (auto& other : stopped) {
    pushWork(other->id, "status", other->status);
    pushWork(other->id, "phase", "failed");
  }
  return job->id;
}

void Compiles::pushWork(const std::string& job, const char* key, const std::string& value) {
  std::string out;
  JsonWriter w(out);
  w.object().key("work").object().key("bundle").object();
  w.key("job").value(job).key(key).value(value);
  w.end().end().end();
  push_(out);
}

void Compiles::setStatus(CompileJob& job, const std::string& text, bool pushNow) {
  auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mu_);
    job.status = text;
    if (!pushNow && now - job.pushedAt < kStatusEvery) return;
    job.pushedAt = now;
  }
  pushWork(job.id, "status", text);
}

void Compiles::prepare(std::shared_ptr<CompileJob> job) {
  for (const CaseDocument& d : job->facts.docs) {
    if (stopping_) return;
    {
      std::lock_guard lock(mu_);
      if (job->phase == Phase::failed) return;  // stopped for another compile
    }
    setStatus(*job, preparingText(d.name), true);
    auto content = docContent(d, store_, threads_, [&](int page, int pages) {
      setStatus(*job, renderingText(d.name, page, pages), page == 1 || page == pages);
    });
    if (!content) {
      fail(*job, content.message());
      return;
    }
    std::lock_guard lock(mu_);
    if (job->phase == Phase::failed) return;
    job->contents.push_back(std::move(*content));
  }
  bool ready;
  {
    std::lock_guard lock(mu_);
    if (job->phase == Phase::preparing) job->phase = Phase::ready;
    ready = job->phase == Phase::ready;
  }
  pushWork(job->id, "phase", ready ? "ready" : "failed");
}

void Compiles::fail(CompileJob& job, const std::string& reason) {
  setStatus(job, failedText(reason), true);
  {
    std::lock_guard lock(mu_);
    job.phase = Phase::failed;
    job.contents.clear();
  }
  pushWork(job.id, "phase", "failed");
}

std::optional<Compiles::State> Compiles::state(const std::string& job) const {
  std::lock_guard lock(mu_);
  auto j = find(job);
  if (!j) return std::nullopt;
  return State{j->facts.id, j->phase, j->status};
}

std::optional<std::string> Compiles::pour(const std::string& job) {
  std::lock_guard lock(mu_);
  auto j = find(job);
  if (!j || (j->phase != Phase::ready && j->phase != Phase::done)) return std::nullopt;
  j->fit.reset();
  return pourWork(*j);
}

std::optional<std::string> Compiles::counted(const std::string& job,
                                             const std::vector<int>& flowPages, int indexPages,
                                             const std::vector<int>& cut) {
  std::lock_guard lock(mu_);
  auto j = find(job);
  if (!j || (j->phase != Phase::ready && j->phase != Phase::done) || indexPages < 1)
    return std::nullopt;
  std::vector<int> pages;
  std::vector<size_t> flowDocs;  // each flow's place in the contents
  size_t next = 0;
  for (const DocContent& content : j->contents) {
    switch (content.form) {
      case DocContent::Form::flow:
        if (next == flowPages.size() || flowPages[next] < 1) return std::nullopt;
        flowDocs.push_back(pages.size());
        pages.push_back(flowPages[next++]);
        break;
      case DocContent::Form::scans:
        pages.push_back(static_cast<int>(content.scans.size()));
        break;
      case DocContent::Form::none:
        pages.push_back(0);
        break;
    }
  }
  if (next != flowPages.size() || cut.size() % 2) return std::nullopt;
  j->cut.clear();
  for (size_t i = 0; i < cut.size(); i += 2) {
    int flow = cut[i], page = cut[i + 1];
    if (flow < 0 || static_cast<size_t>(flow) >= flowDocs.size() || page < 0 ||
        page >= flowPages[static_cast<size_t>(flow)])
      return std::nullopt;
    j->cut.emplace_back(flowDocs[static_cast<size_t>(flow)], page);
  }
  j->docPages = std::move(pages);
  j->fit.emplace(indexPages);
  return indexWork(*j);
}

std::optional<std::string> Compiles::indexPoured(const std::string& job, int pages) {
  std::lock_guard lock(mu_);
  auto j = find(job);
  if (!j || !j->fit || pages < 1) return std::nullopt;
  if (!j->fit->settle(pages)) return indexWork(*j);
  j->plan = makePlan(j->facts, j->settings, j->groups, j->docPages, j->fit->assumed());
  j->fit.reset();
  return planWork(*j);
}

std::optional<Compiles::Shown> Compiles::shown(const std::string& job, const Case* current) {
  std::lock_guard lock(mu_);
  auto j = find(job);
  if (!j || !j->plan) return std::nullopt;
  Shown s;
  s.caseId = j->facts.id;
  s.documents = static_cast<int>(j->facts.docs.size());
  s.numbered = j->plan->numbering.total;
  s.cover = j->settings.cover;
  for (size_t d = 0; d < j->contents.size(); ++d)
    if (j->contents[d].form == DocContent::Form::scans)
      s.pdfPages.emplace_back(j->facts.docs[d].id, static_cast<int>(j->contents[d].scans.size()));
  for (auto [doc, page] : j->cut)
    s.cut.push_back({j->facts.docs[doc].name, j->plan->numbering.starts[doc] + page});
  s.kept = current && !j->stale && bundleKey(*current) == j->key;
  if (s.kept) {
    j->phase = Phase::done;
    if (cache_ != job) jobs_.erase(cache_);
    cache_ = job;
  } else {
    jobs_.erase(job);
  }
  return s;
}

std::optional<Compiles::PdfInput> Compiles::pdfInput(const std::string& job) const {
  std::lock_guard lock(mu_);
  auto j = find(job);
  if (!j || j->phase != Phase::done || !j->plan) return std::nullopt;
  PdfInput in{j->facts, j->settings, j->groups, *j->plan, {}};
  for (const DocContent& c : j->contents) {
    DocContent light;
    light.form = c.form;
    light.scans = c.scans;
    in.contents.push_back(std::move(light));
  }
  return in;
}

std::string Compiles::cacheFor(const Case& c) const {
  std::lock_guard lock(mu_);
  auto j = find(cache_);
  return j && j->facts.id == c.id && j->key == bundleKey(c) ? cache_ : "";
}

std::string Compiles::cachedJob() const {
  std::lock_guard lock(mu_);
  return cache_;
}

bool Compiles::discard(const Case& c) {
  std::lock_guard lock(mu_);
  auto j = find(cache_);
  if (!j || j->facts.id != c.id || j->key == bundleKey(c)) return false;
  jobs_.erase(cache_);
  cache_.clear();
  return true;
}

bool Compiles::invalidate(const std::string& caseId) {
  std::lock_guard lock(mu_);
  for (auto& [id, j] : jobs_)
    if (j->facts.id == caseId && id != cache_) j->stale = true;
  auto j = find(cache_);
  if (!j || j->facts.id != caseId) return false;
  jobs_.erase(cache_);
  cache_.clear();
  return true;
}

std::optional<DocFile> Compiles::image(std::string_view path) const {
  // <job>/<document>/<page>.jpg
  size_t a = path.find('/'), b = a == std::string_view::npos ? a : path.find('/', a + 1);
  if (b == std::string_view::npos || !path.ends_with(".jpg")) return std::nullopt;
  auto doc = number(path.substr(a + 1, b - a - 1));
  auto page = number(path.substr(b + 1, path.size() - b - 5));
  DocContent content;  // the page and its file, read from disk without the lock
  {
    std::lock_guard lock(mu_);
    auto j = find(std::string(path.substr(0, a)));
    if (!j || !doc || !page || *doc >= j->contents.size()) return std::nullopt;
    const DocContent& held = j->contents[*doc];
    if (*page >= held.scans.size()) return std::nullopt;
    content.scans = {held.scans[*page]};
    content.pagesFile = held.pagesFile;
  }
  auto jpeg = content.scanJpeg(0);
  if (!jpeg) return std::nullopt;
  return DocFile{"image/jpeg", std::move(*jpeg)};
}

}  // namespace dw
