// Storage: the practice in memory and its safe keeping in the data folder.
//
// At start it reads cases.json, falls back to cases.previous.json, and when
// neither can be read starts the practice it was given for a first run
// (the sample practice) and writes it at once. A file that exists but cannot
// be understood is first copied aside as cases.unreadable-<time>.json; one
// that cannot be read, or not copied aside, is never written over. Nothing
// the user had is ever overwritten.
//
// `save()` stamps `savedAt` and schedules a write 150 ms after the last
// change, and at most kLongestWait after the first change not yet written,
// so steady changes are written every second rather than never. The JSON
// text is made on the core thread; a writer thread writes it, one write at
// a time, in order: to cases.json.saving (flushed to disk), the old
// cases.json made cases.previous.json in one step (only when it is a file
// read or written successfully), the new one renamed over cases.json, and
// the folder flushed. A failed write leaves cases.json whole, keeps the
// change in memory, and reports "Could not save to your Documents folder.
// <reason>" (once, until a write succeeds again); the write is tried again
// every kRetry, and by the next change. Changes still unwritten when
// Storage goes are named in the log ("2 changes could not be saved: …").
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/core_thread.h"
#include "base/file_layer.h"
#include "model/records.h"
#include "store/document_store.h"

namespace dw {

class Storage {
 public:
  static constexpr std::chrono::milliseconds kLongestWait{1000};
  static constexpr std::chrono::milliseconds kRetry{5000};

  using Notice = std::function<void(const std::string&)>;
  using Log = std::function<void(const std::string&)>;
  using FirstRun = std::function<PracticeData()>;

  Storage(FileLayer& files, CoreThread& core, FirstRun firstRun, Notice notice, Log log,
          std::chrono::milliseconds debounce = std::chrono::milliseconds(150));
  ~Storage();  // writes what is pending, then stops the writer

  // Start-up: folders, cases.json, the first-run practice; on the core thread.
  void start();
  bool ready() const { return mem_.has_value(); }
  // The practice, starting the first-run practice when there is none.
  PracticeData& load();
  // Stamps `savedAt` and schedules the write; never fails towards the caller.
  void save();
  // Writes a pending change now and waits until every write has finished.
  void flush();

  DocumentStore& documents() { return documents_; }

 private:
  std::optional<PracticeData> readJSON(const std::string& name,
                                       std::optional<std::string>& untouchable);
  Status writeCases(const std::string& text);
  void ensure();
  void writeNow();
  void writerLoop();
  // After a failed write: the practice is written again in a while.
  void retryLater();

  FileLayer& files_;
  CoreThread& core_;
  FirstRun firstRun_;
  Notice notice_;
  Log log_;
  std::chrono::milliseconds debounce_;
  DocumentStore documents_;
  std::optional<PracticeData> mem_;
  uint64_t timer_ = 0;
  CoreThread::Clock::time_point firstUnwritten_;  // while timer_ is set
  // Why cases.json, or cases.previous.json, must never be written over: it
  // could not be read, or not be understood and not be copied aside.
  std::optional<std::string> casesGuard_;
  std::optional<std::string> previousGuard_;
  // cases.json on disk was read successfully at start or written here, so
  // it may become the previous version.
  bool casesGood_ = false;

  uint64_t changes_ = 0;  // saves so far; on the core thread

  std::mutex mu_;
  std::condition_variable cv_;
  struct Pending {
    std::string text;
    uint64_t changes;  // the saves it holds
  };
  std::deque<Pending> chain_;
  uint64_t written_ = 0;                // the saves on disk
  std::optional<std::string> failure_;  // of the last write, while writes fail
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace dw
