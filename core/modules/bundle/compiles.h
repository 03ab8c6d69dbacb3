// Compiles: the bundle compiles under way and the application's one compiled
// bundle (the cache).
//
// A compile takes the case as it is when it starts and runs in three steps:
//  1. prepare: on a worker thread, each included document in turn is made
//     ready to lay out (docContent: read, converted, its PDF pages
//     rendered); each step's status text is pushed to the page as it goes:
//       {"work": {"bundle": {"job": id, "status": "Preparing …"}}}
//     and the end as {"work": {"bundle": {"job": id, "phase": "ready"}}}
//     (or "failed", the status then saying why);
//  2. lay out: the page asks for the documents' HTML and the index measured
//     with placeholder references (`pour`), pours them into A4 pages and
//     says how many pages each took (`counted`); the documents are
//     numbered and the index is given with its real references until a
//     pour of it takes the pages it was numbered for (`indexPoured`, with
//     IndexFit), which gives the plan (BundlePlan) as the page's to do;
//  3. shown: the page has assembled the pages (`shown`). The bundle becomes
//     the cache when the case is still as it was when the compile began
//     (bundleKey); otherwise it is shown but not kept, and the status says
//     the changes need another compile.
// A compile finishes for the case it started on whatever the user opens
// meanwhile; its result reaches only that case's preview. Only one
// unfinished compile holds its documents' pages: starting another case's
// stops one not yet laid out (a long bundle's pages are hundreds of MB).
//
// Everything but the worker runs on the core thread; the rendered page
// images, on disk, are also read by hosts' threads (`image`). One mutex
// guards all.
#pragma once

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bundle/bundle_plan.h"
#include "bundle/compile_texts.h"
#include "bundle/doc_content.h"
#include "shell/module.h"

namespace dw {

struct CompileJob;
enum class CompilePhase { preparing, ready, failed, done };

class Compiles {
 public:
  using Push = std::function<void(const std::string&)>;

  Compiles(DocumentStore& store, Push push);
  // Waits for the workers; one rendering a PDF's pages finishes that file.
  ~Compiles();
  Compiles(const Compiles&) = delete;
  Compiles& operator=(const Compiles&) = delete;

  using Phase = CompilePhase;

  // Starts compiling the case's included documents (there must be one);
  // the case's compiled bundle, if any, is discarded. The job's id.
  std::string start(const Case& c);

  struct State {
    std::string caseId;
    Phase phase = Phase::preparing;
    std::string status;
  };
  std::optional<State> state(const std::string& job) const;

  // Step 2 as the page's work (JSON text), or nothing when the job is not
  // there or not at that step. `pour` may be asked again (a page that was
  // reloaded lays the bundle out again).
  std::optional<std::string> pour(const std::string& job);
  // `cut` lists where a document's content ran past a page's bottom edge:
  // pairs of the flow (from 0) and its page (from 0), flattened.
  std::optional<std::string> counted(const std::string& job, const std::vector<int>& flowPages,
                                     int indexPages, const std::vector<int>& cut = {});
  std::optional<std::string> indexPoured(const std::string& job, int pages);

  // Step 3. `current` is the case as it now is (nothing when it is gone).
  struct Shown {
    std::string caseId;
    int documents = 0;
    int numbered = 0;
    bool cover = false;
    bool kept = false;                                  // the bundle became the cache
    std::vector<std::pair<std::string, int>> pdfPages;  // document id, page count
    std::vector<CutPage> cut;  // pages where content could not be placed whole
  };
  std::optional<Shown> shown(const std::string& job, const Case* current);

  // What the bundle PDF of a compiled bundle is made from: the case as it
  // was compiled (its included documents in compile order), the settings,
  // the tabs, the plan and each document's form (a PDF's pages and their
  // sizes; no laid-out HTML). Nothing when the job is not a shown bundle.
  struct PdfInput {
    Case facts;
    BundleSettings settings;
    std::vector<TabGroup> groups;
    BundlePlan plan;
    std::vector<DocContent> contents;
  };
  std::optional<PdfInput> pdfInput(const std::string& job) const;

  // The job of the case's compiled bundle while it is current, else "".
  std::string cacheFor(const Case& c) const;
  // The cache's job, whatever its case, else "".
  std::string cachedJob() const;
  // The discard rule: empties the cache when it is the case's and the case
  // has changed since. True when it did.
  bool discard(const Case& c);
  // Documents of the case were filed or removed: its compiled bundle is
  // discarded, and a compile of it still running will not be kept. True
  // when a bundle was discarded.
  bool invalidate(const std::string& caseId);

  // A rendered PDF page, at "<job>/<document>/<page>.jpg", read from disk;
  // nothing when there is none or it cannot be read.
  std::optional<DocFile> image(std::string_view path) const;

 private:
  void prepare(std::shared_ptr<CompileJob> job);
  // Ends the job as failed, the status saying why.
  void fail(CompileJob& job, const std::string& reason);
  void setStatus(CompileJob& job, const std::string& text, bool pushNow);
  void pushWork(const std::string& job, const char* key, const std::string& value);
  std::shared_ptr<CompileJob> find(const std::string& job) const;

  DocumentStore& store_;
  Push push_;
  int threads_;
  mutable std::mutex mu_;
  std::map<std::string, std::shared_ptr<CompileJob>> jobs_;
  std::string cache_;  // the compiled bundle's job
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::list<Worker> workers_;
  std::atomic<bool> stopping_{false};
};

}  // namespace dw
