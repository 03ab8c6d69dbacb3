// LoopbackServer: `dockwell serve`'s HTTP server, on 127.0.0.1 only, built on
// libsoup's SoupServer. One thread, the GLib main loop, reads and writes
// every connection without blocking, so a client that sends slowly or not at
// all holds no thread, only its socket, and ConnectionGuard takes even that
// after a while. Answers are made on worker threads, since App may wait for
// its core thread and a sign-in hashes a password.
//
// The path of a request: accepted (ConnectionGuard) → its headers
// (RequestGate, then Router::find and admit; a refusal closes the connection
// without reading any body) → its body, chunk by chunk, into an IncomingBody
// → a worker: the page's session (App::resumeSession) and Router::answer →
// the main loop: the reply, or an event stream (EventStreams).
#pragma once

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/router.h"
#include "base/status.h"
#include "serve/connection_guard.h"
#include "serve/event_streams.h"
#include "serve/request_gate.h"

namespace dw {

class LoopbackServer {
 public:
  // Bodies that go to files go to the temporary area of the app's data
  // folder.
  LoopbackServer(App& app, const Router& router, EventStreams& streams);
  // Stops accepting, lets the answers being made finish, and ends every
  // connection.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Listens on 127.0.0.1:`port` (0: any free port), requiring `token`; the
  // port it listens on. Requests are served while the main loop runs.
  Result<int> listen(int port, std::string token);

 private:
  struct Job;
  static gboolean onIncoming(GSocketService*, GSocketConnection* connection, GObject*,
                             gpointer self);
  static void onHeaders(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable* query,
                        gpointer self);
  void refuse(SoupServerMessage* msg, const HttpResponse& reply, const Headers& headers = {});
  static void onChunk(SoupServerMessage* msg, GBytes* chunk, gpointer self);
  static void onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                        gpointer self);
  static void answerOnWorker(gpointer job, gpointer self);
  static gboolean finishJob(gpointer job);

  App& app_;
  const Router& router_;
  EventStreams& streams_;
  std::optional<RequestGate> gate_;  // once listening
  ConnectionGuard guard_;
  SoupServer* server_;
  GSocketService* listener_;
  GThreadPool* workers_;
};

}  // namespace dw
