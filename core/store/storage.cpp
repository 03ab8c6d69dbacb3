/*
 * Keeps the practice in memory on the core thread and turns bursts of changes into ordered
 * whole-file writes on a second thread. A save sets or moves a timer; when it fires, the practice
 * is made into text and queued, so the writer never reads the practice itself. The queue and the
 * outcome of writes are shared under mu_, while the timer and the change count belong to the core
 * thread. start must come before the first save, as it decides which files may be replaced.
 */
#include "store/storage.h"

#include <algorithm>

#include "base/atomic_write.h"
#include "base/clock.h"
#include "base/text.h"
#include "base/thread_guard.h"
#include "model/practice_json.h"

namespace dw {

namespace {

constexpr const char* kCases = "cases.json";
constexpr const char* kPrevious = "cases.previous.json";

std::string unreadableName(const std::string& name) {
  std::string stamp = formatMoment(nowMs(), "%Y%m%d-%H%M%S", Zone::local);
  std::string base = name.substr(0, name.rfind(".json"));
  return base + ".unreadable-" + stamp + ".json";
}

}  // namespace

Storage::Storage(FileLayer& files, CoreThread& core, FirstRun firstRun, Notice notice, Log log,
                 std::chrono::milliseconds debounce)
    : files_(files),
      core_(core),
      firstRun_(std::move(firstRun)),
      notice_(std::move(notice)),
      log_(std::move(log)),
      debounce_(debounce),
      documents_(files),
      writer_([this] { writerLoop(); }) {}

// Flushing comes first, so a change waiting on the timer is queued and tried before the writer is
// told to stop. After the join the writer's fields can be read without the lock. With 7 saves made
// and 5 on disk, the log names 2 changes.
Storage::~Storage() {
  flush();
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  writer_.join();
  // The writer posts nothing more; a retry it asked for is not wanted now.
  uint64_t changes = core_.call([this] {
    if (timer_) core_.cancel(std::exchange(timer_, 0));
    return changes_;
  });
  if (failure_ && changes > written_)
    log_(plural(static_cast<int64_t>(changes - written_), "change", "changes") +
         " could not be saved: " + *failure_);
}

void Storage::ensure() {
  for (const char* folder : {"", "documents"}) {
    if (files_.exists(folder)) continue;
    if (auto s = files_.makeDirs(folder); !s)
      log_("Could not create the data folder: " + s.message());
  }
}

// A missing file gives nothing and sets no guard, so it may be created later; untouchable is set
// only when a save would destroy the one copy there is.
std::optional<PracticeData> Storage::readJSON(const std::string& name,
                                              std::optional<std::string>& untouchable) {
  if (!files_.exists(name)) return std::nullopt;
  auto text = files_.read(name);
  if (!text) {
    log_("Could not read " + text.message());
    untouchable = name + " could not be read (" + text.message() + ")";
    return std::nullopt;
  }
  auto data = parsePractice(*text);
  if (data) return std::move(*data);
  // Keep what could not be understood before any save can replace it; if
  // no copy can be kept, the file itself is never replaced.
  std::string aside = unreadableName(name);
  Status kept = writeAtomically(files_, aside, *text);
  log_(name + " is " + data.message() + "; " +
       (kept ? "kept as " + aside : "could not keep a copy: " + kept.message()));
  if (!kept)
    untouchable =
        name + " could not be understood and no copy of it could be kept (" + kept.message() + ")";
  return std::nullopt;
}

void Storage::start() {
  ensure();
  mem_ = readJSON(kCases, casesGuard_);
  // Stays false after falling back to the previous version, so the first write does not copy a bad
  // cases.json over the good cases.previous.json.
  casesGood_ = mem_.has_value();
  if (!mem_) mem_ = readJSON(kPrevious, previousGuard_);
  if (!mem_) {
    load();
    save();
  }
}

PracticeData& Storage::load() {
  if (!mem_) mem_ = firstRun_();
  return *mem_;
}

void Storage::save() {
  PracticeData& data = load();
  data.savedAt = nowMs();
  ++changes_;
  auto now = CoreThread::Clock::now();
  if (timer_)
    core_.cancel(timer_);
  else
    firstUnwritten_ = now;
  // With a debounce of 150 ms, a change 900 ms after the first unwritten one waits min(150, 100) =
  // 100 ms; past the limit the difference is negative and is raised to 0.
  auto delay = std::min<std::chrono::milliseconds>(
      debounce_,
      std::chrono::duration_cast<std::chrono::milliseconds>(firstUnwritten_ + kLongestWait - now));
  timer_ = core_.postAfter(std::max(delay, std::chrono::milliseconds(0)), [this] { writeNow(); });
}

void Storage::writeNow() {
  timer_ = 0;
  std::string text = practiceJson(*mem_);
  {
    std::lock_guard lock(mu_);
    chain_.push_back({std::move(text), changes_});
  }
  cv_.notify_all();
}

void Storage::retryLater() {
  if (!timer_) timer_ = core_.postAfter(kRetry, [this] { writeNow(); });
}

void Storage::flush() {
  core_.call([this] {
    if (timer_) {
      core_.cancel(timer_);
      writeNow();
    }
  });
  std::unique_lock lock(mu_);
  // writing_ covers a text already taken off the queue but not yet dealt with. A failed write also
  // ends the wait, so returning does not mean the data was saved.
  cv_.wait(lock, [this] { return chain_.empty() && !writing_; });
}

Status Storage::writeCases(const std::string& text) {
  if (casesGuard_) return Status::error(*casesGuard_ + ", so it is not written over.");
  Status written = writeAtomically(files_, kCases, text, [&] {
    // The version being replaced becomes the previous one, but only a file
    // that was read successfully or written here, and never over a previous
    // version that could not be kept aside.
    if (!casesGood_ || previousGuard_) return;
    if (auto kept = replaceWithCopy(files_, kCases, kPrevious); !kept)
      log_("Could not keep the previous version: " + kept.message());
  });
  if (written) casesGood_ = true;
  return written;
}

void Storage::writerLoop() {
  std::unique_lock lock(mu_);
  for (;;) {
    cv_.wait(lock, [this] { return stopping_ || !chain_.empty(); });
    // Reached with an empty queue only when stopping, so texts still queued are written before the
    // thread ends.
    if (chain_.empty()) return;
    Pending pending = std::move(chain_.front());
    chain_.pop_front();
    writing_ = true;
    bool wasFailing = failure_.has_value();
    lock.unlock();
    Status s = Status::ok();
    // A fault caught here counts as a failed write; an exception leaving the thread function would
    // end the program.
    if (auto fault = guarded([&] { s = writeCases(pending.text); })) s = Status::error(*fault);
    if (!s) {
      std::string message = "Could not save to your Documents folder. " + s.message();
      log_(message);
      if (!wasFailing) core_.post([notice = notice_, message] { notice(message); });
      // Posted rather than called, because timer_ may only be touched on the core thread.
      core_.post([this] { retryLater(); });
    }
    lock.lock();
    if (s) {
      written_ = std::max(written_, pending.changes);
      failure_.reset();
    } else {
      failure_ = s.message();
    }
    writing_ = false;
    cv_.notify_all();
  }
}

}  // namespace dw
