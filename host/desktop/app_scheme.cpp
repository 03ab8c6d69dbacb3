#include "app_scheme.h"

#include <string>

#include "scheme_reply.h"

namespace dw {

namespace {

// The desktop window is one page, so one session of App.
const std::string kSession = "desktop";
constexpr int kWorkers = 4;

// A request answered off the main thread.
struct Job {
  WebKitURISchemeRequest* request;  // a reference held until the reply is sent
  const Router* router;
  HttpRequest http;
  HttpResponse reply;
};

// Reads the body of a POST. Call it only for a body the page built itself (the
// JSON text of /rpc, or an ArrayBuffer it marks with `X-Dockwell-Body: 1`):
// WebKitGTK crashes reading a body that was sent as a Blob or File. The
// stream holds the body in memory, so reading it here does not block.
std::string readBody(WebKitURISchemeRequest* request) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return {};
  std::string body;
  char chunk[64 * 1024];
  gssize n;
  while ((n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr)) > 0)
    body.append(chunk, static_cast<size_t>(n));
  g_object_unref(stream);
  return body;
}

gboolean finishJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  // Pushed events reach the window through PageEvents, not a stream.
  if (job->reply.eventStream) job->reply = HttpResponse::notFound();
  finishRequest(job->request, std::move(job->reply));
  return G_SOURCE_REMOVE;
}

void dropJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  g_object_unref(job->request);
  delete job;
}

}  // namespace

AppScheme::AppScheme(const Router& router)
    : router_(router),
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
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  HttpRequest http{method ? method : "GET", webkit_uri_scheme_request_get_path(request), kSession,
                   ""};
  const Route* route = self->router_.find(http.method, http.path);
  if (route && route->maxBody > 0) http.body = readBody(request);
  if (!self->workers_) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CLOSED, "Dockwell is closing.");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // App may wait for its core thread, and files are read from disk: the
  // answer is made on a worker and sent from the main loop.
  auto* job = new Job{
      WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), &self->router_, std::move(http), {}};
  g_thread_pool_push(self->workers_, job, nullptr);
}

void AppScheme::answerOnWorker(gpointer data, gpointer) {
  auto* job = static_cast<Job*>(data);
  job->reply = job->router->handle(job->http);
  g_idle_add_full(G_PRIORITY_DEFAULT, finishJob, job, dropJob);
}

}  // namespace dw
