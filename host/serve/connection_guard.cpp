/*
 * Keeps accepted connections in a vector in order of arrival, each with a stage and the time its
 * clock last restarted. `admit` adds an entry, and the calls made with a message find it again by
 * client port. A sweep, run by a timer and before each admission, drops closed connections and
 * cuts those over their limit.
 */
#include "serve/connection_guard.h"

#include <algorithm>

namespace dw {

namespace {

int64_t nowMs() {
  return g_get_monotonic_time() / 1000;
}

guint16 portOf(GSocketAddress* address) {
  return address && G_IS_INET_SOCKET_ADDRESS(address)
             ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(address))
             : 0;
}

bool closed(GSocketConnection* c) {
  return g_io_stream_is_closed(G_IO_STREAM(c)) ||
         g_socket_is_closed(g_socket_connection_get_socket(c));
}

}  // namespace

ConnectionGuard::ConnectionGuard() : timer_(g_timeout_add(500, onTick, this)) {}

// The timer goes first because it calls back through `this`.
ConnectionGuard::~ConnectionGuard() {
  g_source_remove(timer_);
  for (auto& o : open_) g_object_unref(o.connection);
}

gboolean ConnectionGuard::onTick(gpointer self) {
  static_cast<ConnectionGuard*>(self)->sweep();
  return G_SOURCE_CONTINUE;
}

// Shutting the socket down makes libsoup, waiting to read, see the end of
// the stream and let the connection go.
void ConnectionGuard::cut(Open& o) {
  g_socket_shutdown(g_socket_connection_get_socket(o.connection), TRUE, TRUE, nullptr);
}

// A connection cut here keeps its entry until a later sweep finds it closed. With a tick every 500
// ms, headers due within 10,000 ms may run about half a second over before the cut.
void ConnectionGuard::sweep() {
  int64_t now = nowMs();
  std::erase_if(open_, [](Open& o) {
    if (!closed(o.connection)) return false;
    g_object_unref(o.connection);
    return true;
  });
  for (auto& o : open_) {
    bool late = (o.stage == Stage::headers && now - o.since > kHeadersMs) ||
                (o.stage == Stage::body && now - o.since > kBodyGapMs);
    if (late) cut(o);
  }
}

bool ConnectionGuard::admit(GSocketConnection* connection) {
  // Entries already closed must not count towards the limit.
  sweep();
  if (open_.size() >= kMaxConnections) {
    auto waiting = std::find_if(open_.begin(), open_.end(),
                                [](const Open& o) { return o.stage != Stage::answering; });
    if (waiting == open_.end()) return false;
    // The first still sending is the one that has waited longest: connections
    // are kept in the order they came.
    cut(*waiting);
    g_object_unref(waiting->connection);
    open_.erase(waiting);
  }
  GSocketAddress* client = g_socket_connection_get_remote_address(connection, nullptr);
  open_.push_back(
      {G_SOCKET_CONNECTION(g_object_ref(connection)), portOf(client), Stage::headers, nowMs()});
  if (client) g_object_unref(client);
  return true;
}

// Closed entries are skipped because the system can give their port to a new client. The pointer
// points into `open_` and holds only until the vector next changes.
ConnectionGuard::Open* ConnectionGuard::find(SoupServerMessage* msg) {
  guint16 port = portOf(soup_server_message_get_remote_address(msg));
  auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) {
    return o.clientPort == port && !closed(o.connection);
  });
  return it == open_.end() ? nullptr : &*it;
}

GSocket* ConnectionGuard::socketOf(SoupServerMessage* msg) {
  Open* o = find(msg);
  return o ? g_socket_connection_get_socket(o->connection) : nullptr;
}

void ConnectionGuard::move(SoupServerMessage* msg, Stage stage) {
  if (Open* o = find(msg)) {
    o->stage = stage;
    o->since = nowMs();
  }
}

void ConnectionGuard::bodyArriving(SoupServerMessage* msg) {
  move(msg, Stage::body);
}

void ConnectionGuard::requestIn(SoupServerMessage* msg) {
  move(msg, Stage::answering);
}

}  // namespace dw
