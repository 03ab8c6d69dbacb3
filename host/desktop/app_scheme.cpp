#include "app_scheme.h"

#include <optional>
#include <string>

#include "app/incoming_body.h"
#include "scheme_reply.h"

namespace dw {

namespace {

constexpr int kWorkers = 4;

// A request answered off the main thread.
struct Job {
  WebKitURISchemeRequest* request;  // a reference held until the reply is sent
  const Router* router;
  const Route* route;
  HttpRequest http;
  std::optional<IncomingBody> body;  // for a route that takes one
  std::optional<HttpResponse> reply;
};

// Reads the body of a POST, up to one byte past what the route accepts (enough
// to refuse it). Call it only for a body the page built itself (the JSON text
// of /rpc, or an ArrayBuffer it marks with `X-Dockwell-Body: 1`): WebKitGTK
// crashes reading a body that was sent as a Blob or File. The stream holds
// the body in memory, so reading it here does not block.
Status readBody(WebKitURISchemeRequest* request, const Route& route, IncomingBody& body) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return Status::ok();
  Status status = Status::ok();
  char chunk[64 * 1024];
  gssize n;
  while (status && body.size() <= route.maxBody &&
         (n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr)) > 0)
    status = body.append(std::string_view(chunk, static_cast<size_t>(n)));
  g_object_unref(stream);
  return status;
}

gboolean finishJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  // Pushed events reach the window through PageEvents, not a stream.
  if (job->reply->eventStream) job->reply = HttpResponse::notFound();
  finishRequest(job->request, std::move(*job->reply));
  return G_SOURCE_REMOVE;
}

void dropJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  g_object_unref(job->request);
  delete job;
}

}  // namespace

AppScheme::AppScheme(const Router& router, std::string session, FileLayer& files)
    : router_(router),
      session_(std::move(session)),
      files_(files),
      workers_(g_thread_pool_new(answerOnWorker, nullptr, kWorkers, FALSE, nullptr)) {}

AppScheme::~AppScheme() {
  close();
}

void AppScheme::registerOn(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, "app", onRequest, this, nullptr);
}

void AppScheme::close() {
  if (!workers_) return;
  g_thread_pool_free(workers_, FALSE, TRUE);
  workers_ = nullptr;
}

void AppScheme::onRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* self = static_cast<AppScheme*>(data);
  if (!self->workers_) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CLOSED, "Dockwell is closing.");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  auto* job = new Job{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)),
                      &self->router_,
                      nullptr,
                      {},
                      std::nullopt,
                      std::nullopt};
  job->http.method = method ? method : "GET";
  job->http.path = webkit_uri_scheme_request_get_path(request);
  job->http.session = self->session_;
  job->route = self->router_.find(job->http.method, job->http.path);
  if (job->route && job->route->maxBody > 0) {
    auto body = IncomingBody::open(*job->route, self->files_);
    Status read = body ? readBody(request, *job->route, *body) : body.status();
    if (!read) job->reply = HttpResponse::error(507, read.message());
    if (body) job->body.emplace(std::move(*body));
  }
  // App may wait for its core thread, and files are read from disk: the
  // answer is made on a worker and sent from the main loop.
  g_thread_pool_push(self->workers_, job, nullptr);
}

void AppScheme::answerOnWorker(gpointer data, gpointer) {
  auto* job = static_cast<Job*>(data);
  if (!job->reply)
    job->reply = job->router->answer(job->route, job->http, job->body ? &*job->body : nullptr);
  g_idle_add_full(G_PRIORITY_DEFAULT, finishJob, job, dropJob);
}

}  // namespace dw
