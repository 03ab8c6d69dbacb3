#include "app/scan_queue.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "base/thread_guard.h"

namespace dw {

ScanQueue::ScanQueue(DocumentStore& store, ScanListener listener)
    : store_(store), listener_(std::move(listener)), thread_([this] { run(); }) {}

ScanQueue::~ScanQueue() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ScanQueue::follow(const PracticeData& data) {
  std::vector<std::string> fresh;
  for (const Case& c : data.cases)
    for (const CaseDocument& d : c.docs)
      if (d.kind == "pdf" && seen_.insert(d.id).second) fresh.push_back(d.id);
  if (fresh.empty()) return;
  {
    std::lock_guard lock(mu_);
    queue_.insert(queue_.end(), fresh.begin(), fresh.end());
  }
  changed_.notify_all();
}

void ScanQueue::waitIdle() {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void ScanQueue::run() {
  // Below the core thread and the hosts': recognising a page takes a core
  // for a second, and the user's own work comes first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  for (;;) {
    std::string id;
    {
      std::unique_lock lock(mu_);
      busy_ = false;
      changed_.notify_all();
      changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      id = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
    }
    // A fault reading one document (memory exhausted) passes it over.
    (void)guarded([&] { recogniseRest(store_, id, stop_, listener_); });
  }
}

}  // namespace dw
