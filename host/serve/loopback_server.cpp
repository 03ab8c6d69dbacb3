/*
 * Accepts connections on the loopback address, hands them to libsoup and answers their requests on
 * a pool of worker threads. On the main loop the guard admits a connection, `onHeaders` refuses a
 * request or attaches an `Incoming` to its message, `onChunk` feeds the body into that, and
 * `onRequest` moves it into a `Job` and pauses the message. A worker fills in the reply and queues
 * `finishJob`, which, back on the main loop, sends it or opens an event stream. Workers leave the
 * message itself alone. `listen` must succeed before requests can be served.
 */
#include "serve/loopback_server.h"

#include "app/incoming_body.h"
#include "serve/soup_reply.h"

namespace dw {

namespace {

constexpr int kWorkers = 8;
constexpr const char* kIncoming = "dw-incoming";

// A request whose headers were let through, as its body arrives.
struct Incoming {
  const Route* route;
  std::string cookieSession;         // the session the page named, if any
  std::optional<IncomingBody> body;  // for a route that takes one
  Status bodyKept = Status::ok();    // an error once the body could not be kept
};

}  // namespace

// A request with all of it in, answered on a worker.
struct LoopbackServer::Job {
  LoopbackServer* server;
  SoupServerMessage* msg;  // a reference, held until the answer is sent
  Incoming incoming;
  HttpRequest http;
  HttpResponse reply;
};

LoopbackServer::LoopbackServer(App& app, const Router& router, EventStreams& streams)
    : app_(app),
      router_(router),
      streams_(streams),
      server_(SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, nullptr))),
      listener_(g_socket_service_new()),
      workers_(g_thread_pool_new(answerOnWorker, this, kWorkers, FALSE, nullptr)) {
  streams_.attach(app_);
  // The early handler runs when the headers are in and the other once the whole body is, so a
  // refusal need not wait for the body.
  soup_server_add_early_handler(server_, nullptr, onHeaders, this, nullptr);
  soup_server_add_handler(server_, nullptr, onRequest, this, nullptr);
  // GLib's default backlog of 10 drops a burst of connections at the door,
  // to be retried seconds later; the guard, not the kernel, decides who waits.
  g_socket_listener_set_backlog(G_SOCKET_LISTENER(listener_), ConnectionGuard::kMaxConnections);
  g_signal_connect(listener_, "incoming", G_CALLBACK(onIncoming), this);
}

LoopbackServer::~LoopbackServer() {
  g_socket_service_stop(listener_);
  g_socket_listener_close(G_SOCKET_LISTENER(listener_));
  // What App is doing for a request finishes before App goes; answers
  // still waiting for the main loop go unsent, with their connections.
  g_thread_pool_free(workers_, FALSE, TRUE);
  // The pool has run its queued jobs as well by now (`FALSE, TRUE`: not immediate, and wait), so
  // no worker is using this object while the rest is taken down.
  streams_.endAll();
  soup_server_disconnect(server_);
  g_object_unref(listener_);
  g_object_unref(server_);
}

// `port` must fit in 16 bits; 0 lets the system pick a free one. `bound` then tells the port
// really in use, which is returned.
Result<int> LoopbackServer::listen(int port, std::string token) {
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, static_cast<guint16>(port));
  g_object_unref(loopback);
  GSocketAddress* bound = nullptr;
  GError* error = nullptr;
  bool ok =
      g_socket_listener_add_address(G_SOCKET_LISTENER(listener_), address, G_SOCKET_TYPE_STREAM,
                                    G_SOCKET_PROTOCOL_TCP, nullptr, &bound, &error);
  g_object_unref(address);
  if (!ok) {
    Status failure = Status::error(error->message);
    g_error_free(error);
    return failure;
  }
  port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
  g_object_unref(bound);
  // The gate is built with the port actually bound. `onHeaders` and `finishJob` dereference it
  // unchecked, so it must be set before connections are served.
  gate_.emplace(port, std::move(token));
  g_socket_service_start(listener_);
  return port;
}

gboolean LoopbackServer::onIncoming(GSocketService*, GSocketConnection* connection, GObject*,
                                    gpointer data) {
  auto* self = static_cast<LoopbackServer*>(data);
  if (!self->guard_.admit(connection)) {
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    return TRUE;
  }
  GSocketAddress* local = g_socket_connection_get_local_address(connection, nullptr);
  GSocketAddress* remote = g_socket_connection_get_remote_address(connection, nullptr);
  // libsoup did not accept this socket itself, so the addresses are passed in; the remote one
  // later gives the guard the port to find the connection by.
  soup_server_accept_iostream(self->server_, G_IO_STREAM(connection), local, remote, nullptr);
  if (local) g_object_unref(local);
  if (remote) g_object_unref(remote);
  return TRUE;
}

void LoopbackServer::onHeaders(SoupServer*, SoupServerMessage* msg, const char* path,
                               GHashTable* query, gpointer data) {
  auto* self = static_cast<LoopbackServer*>(data);
  const Route* route = self->router_.find(soup_server_message_get_method(msg), path);
  if (auto early = self->gate_->check(msg, query, route))
    return self->refuse(msg, early->reply, early->headers);
  std::string session = RequestGate::cookie(msg, self->gate_->sessionCookie());
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
  // Only a Content-Length request states its size up front: a body of 500 bytes gives 500, while a
  // chunked one, or none, gives 0.
  auto length = soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH
                    ? static_cast<size_t>(soup_message_headers_get_content_length(headers))
                    : 0;
  if (auto refusal = self->router_.admit(route, session, length))
    return self->refuse(msg, *refusal);

  auto* incoming = new Incoming{route, session, std::nullopt};
  if (route->maxBody > 0) {
    auto body = IncomingBody::open(*route, self->app_.files());
    if (!body) {
      delete incoming;
      return self->refuse(msg, HttpResponse::error(507, body.message()));
    }
    incoming->body.emplace(std::move(*body));
  }
  // The message owns `incoming` until `onRequest` takes it, so for a request broken off halfway it
  // is freed along with the message.
  g_object_set_data_full(G_OBJECT(msg), kIncoming, incoming,
                         [](gpointer p) { delete static_cast<Incoming*>(p); });
  // The body goes to the IncomingBody as it comes, not into libsoup's copy.
  soup_message_body_set_accumulate(soup_server_message_get_request_body(msg), FALSE);
  g_signal_connect(msg, "got-chunk", G_CALLBACK(onChunk), self);
  self->guard_.bodyArriving(msg);
}

void LoopbackServer::refuse(SoupServerMessage* msg, const HttpResponse& reply,
                            const Headers& headers) {
  answerAndClose(msg, guard_.socketOf(msg), reply, headers);
}

// Each chunk restarts the guard's gap clock, even one that is dropped. After the first failed
// `append` the rest of the body is discarded, and the worker turns the kept error into a 507.
void LoopbackServer::onChunk(SoupServerMessage* msg, GBytes* chunk, gpointer data) {
  auto* self = static_cast<LoopbackServer*>(data);
  self->guard_.bodyArriving(msg);
  auto* incoming = static_cast<Incoming*>(g_object_get_data(G_OBJECT(msg), kIncoming));
  if (!incoming || !incoming->body || !incoming->bodyKept) return;
  gsize size = 0;
  const char* bytes = static_cast<const char*>(g_bytes_get_data(chunk, &size));
  incoming->bodyKept = incoming->body->append(std::string_view(bytes, size));
}

void LoopbackServer::onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                               gpointer data) {
  auto* self = static_cast<LoopbackServer*>(data);
  auto* incoming = static_cast<Incoming*>(g_object_steal_data(G_OBJECT(msg), kIncoming));
  if (!incoming) return;  // libsoup has answered it already
  self->guard_.requestIn(msg);
  auto* job = new Job{self, SOUP_SERVER_MESSAGE(g_object_ref(msg)), std::move(*incoming), {}, {}};
  delete incoming;
  job->http.method = soup_server_message_get_method(msg);
  job->http.path = path;
  // Returning without a pause would let libsoup send the response before a worker has made it.
  soup_server_message_pause(msg);
  g_thread_pool_push(self->workers_, job, nullptr);
}

void LoopbackServer::answerOnWorker(gpointer data, gpointer) {
  auto* job = static_cast<Job*>(data);
  LoopbackServer& server = *job->server;
  Incoming& in = job->incoming;
  job->http.session = server.app_.resumeSession(in.cookieSession);
  if (!in.bodyKept)
    job->reply = HttpResponse::error(507, in.bodyKept.message());
  else
    job->reply = server.router_.answer(in.route, job->http, in.body ? &*in.body : nullptr);
  // The destroy callback releases the job after `finishJob` has run, or when the source is removed
  // without running, so `finishJob` itself frees nothing.
  g_idle_add_full(G_PRIORITY_DEFAULT, finishJob, job, [](gpointer p) {
    auto* job = static_cast<Job*>(p);
    g_object_unref(job->msg);
    delete job;
  });
}

gboolean LoopbackServer::finishJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  LoopbackServer& server = *job->server;
  Headers headers;
  // A page that named no open session is given the one it was answered in.
  if (job->http.session != job->incoming.cookieSession)
    headers.emplace_back("Set-Cookie", server.gate_->sessionCookie() + "=" + job->http.session +
                                           "; Path=/; HttpOnly; SameSite=Strict");
  // An event stream stays open: `open` does the first write and the unpause, so the cookie must be
  // in the headers before it is called.
  if (job->reply.eventStream) {
    for (const auto& [name, value] : headers)
      soup_message_headers_append(soup_server_message_get_response_headers(job->msg), name.c_str(),
                                  value.c_str());
    // The stream of one page of the session: /events/<page>.
    std::string page = job->http.path.substr(std::string_view("/events/").size());
    // `/events/p1` in session `ab` gives the address `ab/p1`. `open` takes its own reference, so
    // the job can release the one it holds.
    server.streams_.open(job->msg, job->http.session + "/" + page);
  } else {
    setReply(job->msg, std::move(job->reply), headers);
    soup_server_message_unpause(job->msg);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace dw
