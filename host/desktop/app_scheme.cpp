#include "app_scheme.h"

#include <charconv>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "assets.h"
#include "scheme_reply.h"

namespace dw {

namespace {

// The desktop window is one page, so one session of App.
const std::string kSession = "desktop";
constexpr int kWorkers = 4;
constexpr std::string_view kJson = "application/json; charset=utf-8";

// A request answered off the main thread.
struct Job {
  WebKitURISchemeRequest* request;  // a reference held until the reply is sent
  std::function<SchemeReply()> answer;
  SchemeReply reply;
};

SchemeReply assetReply(std::string_view path) {
  const Asset* asset = findAsset(path);
  if (!asset) return notFound();
  return {200, asset->contentType, std::string_view(asset->body)};
}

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

SchemeReply droppedList(const std::vector<std::filesystem::path>& files) {
  auto list = nlohmann::json::array();
  for (const auto& file : files) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    list.push_back({{"name", file.filename().string()}, {"size", error ? 0 : size}});
  }
  return {200, kJson, list.dump()};
}

SchemeReply fileReply(const std::optional<std::filesystem::path>& file) {
  if (!file) return notFound();
  std::ifstream in(*file, std::ios::binary);
  if (!in) return notFound();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {200, "application/octet-stream", std::move(bytes)};
}

// The dropped file "/dropped/<n>" names.
std::optional<std::filesystem::path> droppedFile(std::string_view path,
                                                 const std::vector<std::filesystem::path>& files) {
  std::string_view digits = path.substr(std::string_view("/dropped/").size());
  size_t n = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size() || n >= files.size())
    return std::nullopt;
  return files[n];
}

gboolean finishJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  finishRequest(job->request, std::move(job->reply));
  return G_SOURCE_REMOVE;
}

void dropJob(gpointer data) {
  auto* job = static_cast<Job*>(data);
  g_object_unref(job->request);
  delete job;
}

}  // namespace

AppScheme::AppScheme(App& app, const DroppedFiles& dropped)
    : app_(app),
      dropped_(dropped),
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
  std::string_view verb = method ? method : "GET";
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  if (verb == "POST" && path == "/rpc")
    return self->answerLater(request, [&app = self->app_, body = readBody(request)] {
      return SchemeReply{200, kJson, app.handle(kSession, body)};
    });
  if (verb == "GET" && path == "/dropped")
    return finishRequest(request, droppedList(self->dropped_.last()));
  if (verb == "GET" && path.starts_with("/dropped/"))
    return self->answerLater(
        request, [file = droppedFile(path, self->dropped_.last())] { return fileReply(file); });
  finishRequest(request, verb == "GET" ? assetReply(path) : notFound());
}

void AppScheme::answerLater(WebKitURISchemeRequest* request, std::function<SchemeReply()> answer) {
  if (!workers_) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CLOSED, "Dockwell is closing.");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* job = new Job{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), std::move(answer), {}};
  g_thread_pool_push(workers_, job, nullptr);
}

void AppScheme::answerOnWorker(gpointer data, gpointer) {
  auto* job = static_cast<Job*>(data);
  try {
    job->reply = job->answer();
  } catch (const std::exception& e) {
    // Answer anyway, so the page's request does not hang; it shows the error.
    job->reply = {500, kJson,
                  nlohmann::json{{"error", std::string("The request failed: ") + e.what()}}.dump()};
  }
  g_idle_add_full(G_PRIORITY_DEFAULT, finishJob, job, dropJob);
}

}  // namespace dw
