// CoreThread: the one thread that owns PracticeData. Hosts and workers post
// tasks to it; timers (the save debounce) fire on it; `call` runs a task on
// it and waits for the result. A posted task that throws is reported to
// `onFault` with its message and the thread goes on with the next.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

namespace dw {

class CoreThread {
 public:
  using Task = std::function<void()>;
  using Clock = std::chrono::steady_clock;
  using OnFault = std::function<void(const std::string& what)>;

  // Without `onFault`, a fault is written to standard error.
  explicit CoreThread(OnFault onFault = {});
  ~CoreThread();  // runs what is already due, then stops
  CoreThread(const CoreThread&) = delete;
  CoreThread& operator=(const CoreThread&) = delete;

  void post(Task task);
  // Runs `task` after `delay`; the id can cancel it until it runs.
  uint64_t postAfter(std::chrono::milliseconds delay, Task task);
  void cancel(uint64_t id);
  bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

  // Runs `f` on the core thread and returns its result; runs it at once when
  // already there.
  template <class F>
  std::invoke_result_t<F> call(F&& f) {
    using R = std::invoke_result_t<F>;
    if (isCurrent()) return f();
    std::packaged_task<R()> task(std::forward<F>(f));
    auto result = task.get_future();
    post([&task] { task(); });
    return result.get();
  }

 private:
  void run();

  OnFault onFault_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::multimap<std::pair<Clock::time_point, uint64_t>, Task> queue_;
  std::map<uint64_t, Clock::time_point> pending_;
  uint64_t nextId_ = 1;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace dw
