#include "stop_signals.h"

#include <pthread.h>
#include <signal.h>

namespace dw {

namespace {

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
  return set;
}

void blockStopSignals(int, char**, char**) {
  sigset_t set = stopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Shared libraries start threads from their constructors before `main`
// runs (JavaScriptCore does, even for `dockwell serve`). The executable's
// preinit functions run before any of those constructors, on the one thread
// there is, so every thread the program ever has starts with the mask.
[[gnu::used, gnu::section(".preinit_array")]] void (*const kBlockFirst)(int, char**,
                                                                        char**) = blockStopSignals;

}  // namespace

void unblockStopSignals() {
  sigset_t set = stopSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

StopSignals::StopSignals(std::function<void()> stop)
    : stop_(std::move(stop)), thread_([this] { wait(); }) {}

StopSignals::~StopSignals() {
  // A signal sent to the waiting thread alone wakes it; it sees closing_ and
  // ends without asking anyone to stop.
  closing_ = true;
  pthread_kill(thread_.native_handle(), SIGTERM);
  thread_.join();
}

void StopSignals::wait() {
  const sigset_t set = stopSignals();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    if (closing_) return;
    stop_();
  }
}

}  // namespace dw
