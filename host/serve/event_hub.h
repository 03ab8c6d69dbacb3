// EventHub: hands pushed events to every page listening on GET /events.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace dw {

class EventHub {
 public:
  void publish(const std::string& event);
  // The first event after `seen`, waiting up to `wait`; nullopt on time-out.
  // `seen` moves past what was returned.
  std::optional<std::string> next(uint64_t& seen, std::chrono::milliseconds wait);
  uint64_t latest();
  void close();
  bool closed();

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::string> events_;  // the most recent events
  uint64_t count_ = 0;              // events ever published
  bool closed_ = false;
};

}  // namespace dw
