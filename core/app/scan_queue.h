// ScanQueue: the scanned pages of filed PDFs recognised in the background,
// after filing has read the first four. One thread of its own, at a lower
// priority than everything the user does, reads one page at a time, so a
// 500-page scan holds one page's picture at once and never delays an action.
// Documents are taken in the order they are first seen; on start every PDF
// of the practice is looked at, so words missing (a restore, a new computer)
// are recognised again and a reading cut short goes on where it stopped.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "documents/scan_words.h"
#include "model/records.h"
#include "store/document_store.h"

namespace dw {

class ScanQueue {
 public:
  // `listener` hears of each page recognised (on the queue's thread).
  ScanQueue(DocumentStore& store, ScanListener listener);
  // Stops after the page being read.
  ~ScanQueue();
  ScanQueue(const ScanQueue&) = delete;
  ScanQueue& operator=(const ScanQueue&) = delete;

  // The practice as it now is (on the core thread, after a load or a save):
  // its PDF documents not seen before are queued.
  void follow(const PracticeData& data);

  // Waits until every queued document has been read (for tests).
  void waitIdle();

 private:
  void run();

  DocumentStore& store_;
  ScanListener listener_;
  std::unordered_set<std::string> seen_;  // core thread only
  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  bool busy_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace dw
