// ConnectionGuard: every connection `dockwell serve` has open, and the limits
// that keep a slow or stalled client from holding on to one:
//   - the request line and headers must all arrive within kHeadersMs of
//     connecting (a client sending a byte now and then is cut off);
//   - a body must keep coming, with no gap longer than kBodyGapMs;
//   - at most kMaxConnections are open: one more closes the one that has
//     waited longest for its request, and is itself closed when none is
//     still sending one.
// A connection whose request has all arrived (its answer being made, or an
// event stream) has no time limit. Each connection carries one request
// (libsoup keeps connections alive only for servers it listens for itself),
// so a connection's time starts when it is accepted. Lives on the main loop.
#pragma once

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

class ConnectionGuard {
 public:
  static constexpr int64_t kHeadersMs = 10'000;
  static constexpr int64_t kBodyGapMs = 10'000;
  static constexpr size_t kMaxConnections = 256;

  ConnectionGuard();
  ~ConnectionGuard();
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

  // A connection just accepted; false when it must be closed unserved.
  bool admit(GSocketConnection* connection);
  // The request on `msg`'s connection has sent its headers and now sends
  // its body, a chunk of which has just come.
  void bodyArriving(SoupServerMessage* msg);
  // The request on `msg`'s connection has all arrived.
  void requestIn(SoupServerMessage* msg);
  // The socket of `msg`'s connection (libsoup tells it only for connections
  // it accepted itself).
  GSocket* socketOf(SoupServerMessage* msg);

 private:
  enum class Stage { headers, body, answering };
  struct Open {
    GSocketConnection* connection;  // a reference
    guint16 clientPort;             // which names it among connections from 127.0.0.1
    Stage stage;
    int64_t since;  // when the current stage (or the last body chunk) began
  };

  static gboolean onTick(gpointer self);
  void sweep();
  Open* find(SoupServerMessage* msg);
  void move(SoupServerMessage* msg, Stage stage);
  static void cut(Open& o);

  std::vector<Open> open_;
  guint timer_;
};

}  // namespace dw
