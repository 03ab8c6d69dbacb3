/*
 * Holds open event-stream responses in a map by page address and writes to them as events come.
 * The pusher may run on another thread, so it only queues a copy; the main loop then runs
 * `deliver`, which picks the addresses and leaves the writing to `sendTo`. The map owns one
 * reference to each message, given up by `end` when the stream is closed from here, or by
 * `onFinished` when libsoup finishes it first. `attach` must come before events can reach a page.
 */
#include "serve/event_streams.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace dw {

EventStreams::EventStreams()
    : keepAlive_(g_timeout_add_seconds(kKeepAliveSeconds, onKeepAlive, this)) {}

EventStreams::~EventStreams() {
  g_source_remove(keepAlive_);
  endAll();
}

void EventStreams::attach(App& app) {
  app_ = &app;
}

// Emptying the map first means no entry refers to a message whose reference `end` has given up.
void EventStreams::endAll() {
  auto streams = std::exchange(streams_, {});
  for (auto& [address, stream] : streams) end(stream.msg);
}

App::Push EventStreams::pusher() {
  struct Pending {
    EventStreams* streams;
    std::string session;
    std::string json;
  };
  return [this](const std::string& session, const std::string& eventJson) {
    // Events queued at one priority run in the order they were queued. Cleanup sits in the destroy
    // callback, so a `Pending` is freed even if its source is removed before running.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
          auto* p = static_cast<Pending*>(data);
          p->streams->deliver(p->session, p->json);
          return G_SOURCE_REMOVE;
        },
        new Pending{this, session, eventJson},
        [](gpointer data) { delete static_cast<Pending*>(data); });
  };
}

namespace {

std::string_view sessionOf(std::string_view address) {
  return address.substr(0, address.find('/'));
}

}  // namespace

void EventStreams::replace(const std::string& address) {
  auto old = streams_.find(address);
  if (old == streams_.end()) return;
  SoupServerMessage* previous = old->second.msg;
  streams_.erase(old);
  // Its page has gone (a reload), or was left long ago: told to wait an
  // hour before it comes back, two copies of a page do not take the stream
  // from each other every few seconds.
  send(previous, "retry: 3600000\n\n");
  end(previous);
}

void EventStreams::open(SoupServerMessage* msg, const std::string& address) {
  replace(address);
  const std::string_view session = sessionOf(address);
  // Addresses are copied because `replace` erases map entries, and their keys with them.
  std::vector<std::pair<uint64_t, std::string>> ofSession;
  for (auto& [other, stream] : streams_)
    if (sessionOf(other) == session) ofSession.emplace_back(stream.opened, other);
  std::sort(ofSession.begin(), ofSession.end());
  // With 8 streams open, `0 + 8 <= 8` ends the oldest and leaves 7, so the new one makes 8; with 7
  // open nothing is ended.
  for (size_t i = 0; i + kPagesPerSession <= ofSession.size(); ++i) replace(ofSession[i].second);
  soup_server_message_set_status(msg, 200, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  soup_message_headers_set_content_type(headers, "text/event-stream", nullptr);
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_replace(headers, "Connection", "close");
  // Sent chunks are dropped rather than kept for the whole life of the stream.
  soup_message_body_set_accumulate(soup_server_message_get_response_body(msg), FALSE);
  streams_[address] = {SOUP_SERVER_MESSAGE(g_object_ref(msg)), ++opened_};
  g_signal_connect(msg, "finished", G_CALLBACK(onFinished), this);
  // A comment line gets the headers out at once, before there is an event to send.
  send(msg, ": open\n\n");
}

void EventStreams::send(SoupServerMessage* msg, const std::string& text) {
  soup_message_body_append(soup_server_message_get_response_body(msg), SOUP_MEMORY_COPY,
                           text.data(), text.size());
  soup_server_message_unpause(msg);
}

void EventStreams::end(SoupServerMessage* msg) {
  // The message may finish after this object is gone, so the handler that carries `this` is
  // removed first.
  g_signal_handlers_disconnect_by_data(msg, this);
  soup_message_body_complete(soup_server_message_get_response_body(msg));
  soup_server_message_unpause(msg);
  g_object_unref(msg);
}

void EventStreams::onFinished(SoupServerMessage* msg, EventStreams* self) {
  for (auto it = self->streams_.begin(); it != self->streams_.end(); ++it) {
    // The signal brings no address, so the entry is found by its message.
    if (it->second.msg != msg) continue;
    self->streams_.erase(it);
    g_signal_handlers_disconnect_by_data(msg, self);
    g_object_unref(msg);
    return;
  }
}

gboolean EventStreams::onKeepAlive(gpointer self) {
  auto* streams = static_cast<EventStreams*>(self);
  streams->sendTo([](const std::string&) { return true; }, ": keep-alive\n\n");
  return G_SOURCE_CONTINUE;
}

// An empty `to` names all pages, `ab` names `ab/1` and `ab/2`, and `ab/1` just that page. Sign-in
// is asked about for each event, so a stream opened earlier starts getting events once its session
// has signed in.
void EventStreams::deliver(const std::string& to, const std::string& eventJson) {
  if (!app_) return;
  sendTo(
      [&](const std::string& address) {
        std::string session(sessionOf(address));
        bool named = to.empty() || address == to || session == to;
        return named && app_->signedIn(session);
      },
      "data: " + eventJson + "\n\n");
}

// libsoup writes later, from the main loop; a stream whose write fails ends
// then. The streams are held while sending all the same, so that cannot
// change the map under the loop.
void EventStreams::sendTo(const std::function<bool(const std::string&)>& which,
                          const std::string& text) {
  std::vector<SoupServerMessage*> to;
  for (auto& [address, stream] : streams_)
    if (which(address)) to.push_back(SOUP_SERVER_MESSAGE(g_object_ref(stream.msg)));
  for (auto* msg : to) {
    send(msg, text);
    g_object_unref(msg);
  }
}

}  // namespace dw
