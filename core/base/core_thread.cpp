/*
 * Runs tasks one at a time from a queue ordered by due time and then by id, so tasks due at the
 * same moment run in the order they were given ids. pending_ maps an id to its due time, from
 * which cancel rebuilds the queue's key; the two change together under mu_.
 */
#include "base/core_thread.h"

#include <cstdio>

#include "base/thread_guard.h"

namespace dw {

CoreThread::CoreThread(OnFault onFault)
    : onFault_(
          onFault
              ? std::move(onFault)
              : [](const std::string&
                       what) { fprintf(stderr, "dockwell: a task failed: %s\n", what.c_str()); }),
      thread_([this] { run(); }) {}

CoreThread::~CoreThread() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void CoreThread::post(Task task) {
  postAfter(std::chrono::milliseconds(0), std::move(task));
}

uint64_t CoreThread::postAfter(std::chrono::milliseconds delay, Task task) {
  uint64_t id;
  {
    std::lock_guard lock(mu_);
    id = nextId_++;
    auto when = Clock::now() + delay;
    queue_.emplace(std::make_pair(when, id), std::move(task));
    pending_[id] = when;
  }
  cv_.notify_all();
  return id;
}

// Once run has taken a task its id is gone from pending_, so cancelling it then does nothing.
void CoreThread::cancel(uint64_t id) {
  std::lock_guard lock(mu_);
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  queue_.erase(std::make_pair(it->second, id));
  pending_.erase(it);
}

void CoreThread::run() {
  std::unique_lock lock(mu_);
  for (;;) {
    if (queue_.empty()) {
      if (stopping_) return;
      cv_.wait(lock);
      continue;
    }
    auto first = queue_.begin();
    auto when = first->first.first;
    if (Clock::now() < when) {
      if (stopping_) return;  // timers not yet due are dropped on shutdown
      cv_.wait_until(lock, when);
      continue;
    }
    Task task = std::move(first->second);
    pending_.erase(first->first.second);
    queue_.erase(first);
    // Released while the task runs, so that the task can itself post or cancel without deadlock.
    lock.unlock();
    if (auto fault = guarded(task)) onFault_(*fault);
    lock.lock();
  }
}

}  // namespace dw
