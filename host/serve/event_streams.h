// EventStreams: the pages listening on `GET /events/<page>` for pushed
// events, one stream per page ("<session>/<page>", the page a browser tab's
// own id) and at most kPagesPerSession per session: a page that opens a new
// one ends the one it had, and a session's oldest stream goes when it has
// too many, so streams pages left behind do not pile up. An event goes to
// the page it is for, or to every page of its session, or to all; and only
// to the streams of sessions that have signed in. Every kKeepAliveSeconds
// each stream gets a comment, which keeps it open through proxies and shows
// up the streams whose page has gone: the write fails and libsoup ends them.
// Lives on the main loop, except `pusher`.
#pragma once

#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <string>

#include "app/app.h"

namespace dw {

class EventStreams {
 public:
  static constexpr guint kKeepAliveSeconds = 15;
  static constexpr size_t kPagesPerSession = 8;

  EventStreams();
  ~EventStreams();  // calls endAll()
  EventStreams(const EventStreams&) = delete;
  EventStreams& operator=(const EventStreams&) = delete;

  // The callback to give App: it may be called from any thread, and only
  // queues the event for the main loop. EventStreams must outlive App.
  App::Push pusher();
  // From now on events go to the streams of sessions `app` says have signed
  // in; until then, to none.
  void attach(App& app);
  // Answers `msg` with a stream for the page at `address` ("<session>/<page>"),
  // ending the one it had.
  void open(SoupServerMessage* msg, const std::string& address);
  void endAll();

 private:
  static void onFinished(SoupServerMessage* msg, EventStreams* self);
  static gboolean onKeepAlive(gpointer self);
  void send(SoupServerMessage* msg, const std::string& text);
  void sendTo(const std::function<bool(const std::string&)>& which, const std::string& text);
  // To the streams `to` names (App::Push) of signed-in sessions.
  void deliver(const std::string& to, const std::string& eventJson);
  void end(SoupServerMessage* msg);
  // Ends the stream at `address`, telling its page not to come back soon.
  void replace(const std::string& address);

  App* app_ = nullptr;
  struct Stream {
    SoupServerMessage* msg;  // a reference
    uint64_t opened;         // the order streams were opened in
  };
  std::map<std::string, Stream> streams_;  // by address
  uint64_t opened_ = 0;
  guint keepAlive_;
};

}  // namespace dw
