#include "store/storage.h"

#include <ctime>

#include "base/atomic_write.h"
#include "base/clock.h"
#include "model/practice_json.h"

namespace dw {

namespace {

constexpr const char* kCases = "cases.json";
constexpr const char* kPrevious = "cases.previous.json";

std::string unreadableName(const std::string& name) {
  time_t t = static_cast<time_t>(nowMs() / 1000);
  struct tm tm {};
  localtime_r(&t, &tm);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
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

Storage::~Storage() {
  flush();
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  writer_.join();
}

void Storage::ensure() {
  for (const char* folder : {"", "documents"}) {
    if (files_.exists(folder)) continue;
    if (auto s = files_.makeDirs(folder); !s)
      log_("Could not create the data folder: " + s.message());
  }
}

std::optional<PracticeData> Storage::readJSON(const std::string& name) {
  if (!files_.exists(name)) return std::nullopt;
  auto text = files_.read(name);
  if (!text) {
    log_("Could not read " + text.message());
    if (name == kCases) guard_ = text.message();
    return std::nullopt;
  }
  auto data = parsePractice(*text);
  if (data) return std::move(*data);
  // Keep what could not be understood before any save can replace it.
  std::string aside = unreadableName(name);
  Status kept = files_.copy(name, aside);
  log_(name + " is " + data.message() + "; " +
       (kept ? "kept as " + aside : "could not keep a copy: " + kept.message()));
  return std::nullopt;
}

void Storage::start() {
  ensure();
  mem_ = readJSON(kCases);
  if (!mem_) mem_ = readJSON(kPrevious);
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
  if (timer_) core_.cancel(timer_);
  timer_ = core_.postAfter(debounce_, [this] { writeNow(); });
}

void Storage::writeNow() {
  timer_ = 0;
  std::string text = practiceJson(*mem_);
  {
    std::lock_guard lock(mu_);
    chain_.push_back(std::move(text));
  }
  cv_.notify_all();
}

void Storage::flush() {
  core_.call([this] {
    if (timer_) {
      core_.cancel(timer_);
      writeNow();
    }
  });
  std::unique_lock lock(mu_);
  cv_.wait(lock, [this] { return chain_.empty() && !writing_; });
}

Status Storage::writeJSON(const std::string& name, const std::string& text) {
  if (guard_)
    return Status::error(name + " could not be read (" + *guard_ + "), so it is not written over.");
  return writeAtomically(files_, name, text, [&] {
    if (files_.exists(name)) (void)files_.copy(name, kPrevious);  // a failed copy is no failure
  });
}

void Storage::writerLoop() {
  std::unique_lock lock(mu_);
  for (;;) {
    cv_.wait(lock, [this] { return stopping_ || !chain_.empty(); });
    if (chain_.empty()) return;
    std::string text = std::move(chain_.front());
    chain_.pop_front();
    writing_ = true;
    lock.unlock();
    Status s = writeJSON(kCases, text);
    if (!s) {
      std::string message = "Could not save to your Documents folder. " + s.message();
      log_(message);
      core_.post([notice = notice_, message] { notice(message); });
    }
    lock.lock();
    writing_ = false;
    cv_.notify_all();
  }
}

}  // namespace dw
