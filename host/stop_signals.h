// The signals that end Dockwell: SIGINT (Ctrl+C), SIGTERM (logout, shutdown)
// and SIGHUP (the terminal closed).
//
// Libraries start threads of their own early (WebKit's, JavaScriptCore's,
// GLib's), and a signal goes to any thread that does not block it, where its
// default action ends the process at once and loses the last change. So the
// program blocks these signals before any thread exists (before even the
// libraries' constructors run), every thread inherits the mask, and a running
// host takes them in one place: a StopSignals thread waits for them and asks
// the host to stop, and the host then writes what is pending and exits.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace dw {

// The stop signals are blocked from the program's start. This gives them
// their default action again in the calling thread, for a command that has
// nothing to write (it ends at once, as any program would).
void unblockStopSignals();

class StopSignals {
 public:
  // `stop` is called on the waiting thread for each stop signal that
  // arrives, from now until this object goes; it must only ask the host to
  // stop (say, by queueing work for its main loop).
  explicit StopSignals(std::function<void()> stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void wait();
  std::function<void()> stop_;
  std::atomic<bool> closing_{false};
  std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace dw
