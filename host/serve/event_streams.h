// EventStreams: the pages listening on `GET /events` for pushed events, one
// stream per session: a page that opens a new one (a reload) ends the one its
// session had, so streams a page left behind do not pile up; of two tabs of
// one browser, the one opened last gets the events. Events go only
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
  // Answers `msg` with a stream for `session`, ending the one it had.
  void open(SoupServerMessage* msg, const std::string& session);
  void endAll();

 private:
  static void onFinished(SoupServerMessage* msg, EventStreams* self);
  static gboolean onKeepAlive(gpointer self);
  void send(SoupServerMessage* msg, const std::string& text);
  void sendTo(const std::function<bool(const std::string&)>& which, const std::string& text);
  // To the session's stream, or to every signed-in one for "".
  void deliver(const std::string& session, const std::string& eventJson);
  void end(SoupServerMessage* msg);

  App* app_ = nullptr;
  std::map<std::string, SoupServerMessage*> streams_;  // by session; each a reference
  guint keepAlive_;
};

}  // namespace dw
