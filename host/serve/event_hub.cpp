/*
 * Keeps the last 64 events and a running count under one mutex; a reader brings its own position
 * to `next`, which sleeps until the count passes it, the hub closes or the wait runs out.
 */
#include "serve/event_hub.h"

namespace dw {

namespace {
constexpr size_t kKept = 64;
}

void EventHub::publish(const std::string& event) {
  {
    std::lock_guard lock(mu_);
    events_.push_back(event);
    if (events_.size() > kKept) events_.pop_front();
    ++count_;
  }
  cv_.notify_all();
}

std::optional<std::string> EventHub::next(uint64_t& seen, std::chrono::milliseconds wait) {
  std::unique_lock lock(mu_);
  if (!cv_.wait_for(lock, wait, [&] { return closed_ || count_ > seen; })) return std::nullopt;
  // Events published before the close are still handed out.
  if (closed_ && count_ <= seen) return std::nullopt;
  // `count_` 100 with 64 kept gives `first` 36: a reader at 10 skips to 36 and gets `events_[0]`.
  uint64_t first = count_ - events_.size();
  if (seen < first) seen = first;  // older events are gone
  std::string e = events_[seen - first];
  ++seen;
  return e;
}

uint64_t EventHub::latest() {
  std::lock_guard lock(mu_);
  return count_;
}

void EventHub::close() {
  {
    std::lock_guard lock(mu_);
    closed_ = true;
  }
  cv_.notify_all();
}

bool EventHub::closed() {
  std::lock_guard lock(mu_);
  return closed_;
}

}  // namespace dw
