/*
 * Holds the table of routes and takes a request through it. The constructor declares the routes,
 * find picks one, admit refuses what is unknown, too large or not signed in, and answer repeats
 * those checks with the size that really arrived before it runs the route's function. Those
 * functions turn the path and body into calls on App, and App's results into responses.
 */
#include "app/router.h"

#include <charconv>
#include "app/assets.h"
#include "app/download_headers.h"
#include "app/incoming_body.h"
#include "base/json_writer.h"

#include "shell/uploads.h"

namespace dw {

HttpResponse HttpResponse::json(std::string text) {
  return {200, "application/json; charset=utf-8", std::move(text)};
}

HttpResponse HttpResponse::error(int status, std::string_view message) {
  std::string text;
  JsonWriter(text).object().key("error").value(message).end();
  HttpResponse r = json(std::move(text));
  r.status = status;
  return r;
}

HttpResponse HttpResponse::notFound() {
  // The text is a literal, so the response can borrow it instead of owning a copy.
  return {404, "text/plain; charset=utf-8", std::string_view("Not found")};
}

Router::Router(App& app) : app_(app) {
  // Because "/" ends with a slash, this route also catches each GET path that no longer prefix
  // claims, such as "/app.js"; findAsset then decides whether such a file exists.
  add({"GET", "/", Access::open, 0, [](const HttpRequest& req) {
         const Asset* asset = findAsset(req.path);
         if (!asset) return HttpResponse::notFound();
         // Wrapping the body as a view keeps the variant on its borrowed side, so the file is not
         // copied for each request.
         HttpResponse r{200, asset->contentType, std::string_view(asset->body)};
         r.page = asset->contentType.starts_with("text/html");
         return r;
       }});
  add({"POST", "/rpc", Access::open, kMaxActionBody,
       [this](const HttpRequest& req) {
         return HttpResponse::json(app_.handle(req.session, req.body));
       },
       "application/json"});
  add({"GET", "/doc/", Access::signedIn, 0, [this](const HttpRequest& req) {
         // Five is the length of "/doc/", so docFile gets the path below it without a leading
         // slash.
         auto file = app_.docFile(std::string_view(req.path).substr(5));
         if (!file) return HttpResponse::notFound();
         return HttpResponse{200, file->contentType, std::move(file->bytes)};
       }});
  // Only a signed-in page may hold a stream open: anyone with the start
  // address could otherwise take every connection.
  // GET /events/<page>: the stream of one page (a browser tab) of the session.
  add({"GET", "/events/", Access::signedIn, 0, [](const HttpRequest& req) {
         std::string_view page =
             std::string_view(req.path).substr(std::string_view("/events/").size());
         // An id that fails the check gets a 404, so no stream is opened for it.
         if (!App::isPageId(page)) return HttpResponse::notFound();
         HttpResponse r{200, "text/event-stream", std::string()};
         r.eventStream = true;
         return r;
       }});
  add({"POST", "/upload/", Access::signedIn, Uploads::kChunk,
       [this](const HttpRequest& req) {
         // /upload/<token>/<offset>: where in the file the chunk belongs.
         std::string rest = req.path.substr(std::string_view("/upload/").size());
         // For "/upload/ab/1048576" the token is "ab" and the offset 1048576. Without a slash the
         // digits stay empty, which is refused below.
         size_t slash = rest.find('/');
         uint64_t offset = 0;
         std::string_view digits =
             slash == std::string::npos ? "" : std::string_view(rest).substr(slash + 1);
         // Accepts plain decimal digits only: a sign, a trailing character as in "12x", or a
         // number beyond 64 bits is refused instead of being read in part.
         auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), offset);
         if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
           return HttpResponse::error(400, "That upload is not open. Choose the file again.");
         // Only the path of the chunk's file is passed on, since this route has its body written
         // to disk.
         Status s = app_.receiveUpload(req.session, rest.substr(0, slash), offset, req.bodyFile);
         return s ? HttpResponse::json("{}") : HttpResponse::error(400, s.message());
       },
       "application/octet-stream", true});
  // In a browser a download counts as saved once its bytes were sent.
  add({"GET", "/download/", Access::signedIn, 0, [this](const HttpRequest& req) {
         std::string token = req.path.substr(std::string_view("/download/").size());
         auto download = app_.download(req.session, token);
         if (!download) return HttpResponse::notFound();
         HttpResponse r{200, downloadType(download->name), std::string()};
         r.disposition = attachment(download->name);
         // Text made in memory is moved into the body; otherwise the content is a file in the data
         // folder, and the host gets its full location to send from.
         if (auto* text = std::get_if<std::string>(&download->content))
           r.body = std::move(*text);
         else
           r.file = app_.files().location(std::get<DataFile>(download->content).path);
         // Runs after this function has returned, so the session and token are captured by value;
         // the request may be gone by then. The Router itself must still be alive.
         r.sent = [this, session = req.session, token](bool sent) {
           app_.downloadDone(
               session, token,
               sent ? SaveOutcome{} : SaveOutcome{SaveOutcome::failed, "The download stopped."});
         };
         return r;
       }});
}

// Adding may move the stored routes, so a pointer from an earlier find must not be used
// afterwards.
void Router::add(Route route) {
  routes_.push_back(std::move(route));
}

const Route* Router::find(std::string_view method, std::string_view path) const {
  const Route* best = nullptr;
  for (auto& r : routes_) {
    if (r.method != method) continue;
    if (r.path == path) return &r;
    // Only a path ending in "/" works as a prefix: "/rpc" does not match "/rpc/x". For
    // "/doc/a.html" both "/" and "/doc/" match, and the longer one wins.
    bool below = r.path.ends_with('/') && path.starts_with(r.path);
    if (below && (!best || r.path.size() > best->path.size())) best = &r;
  }
  return best;
}

// The order decides what a caller learns: an unknown address gives 404 and an oversized body 413
// before sign-in is looked at. A route with maxBody 0 refuses any body at all.
std::optional<HttpResponse> Router::admit(const Route* route, const std::string& session,
                                          size_t bodyLength) const {
  if (!route) return HttpResponse::notFound();
  if (bodyLength > route->maxBody)
    return HttpResponse::error(413, "That is more than Dockwell accepts in one request.");
  if (route->access == Access::signedIn && !app_.signedIn(session))
    return HttpResponse::error(403, "Sign in to Dockwell first.");
  return std::nullopt;
}

HttpResponse Router::answer(const Route* route, HttpRequest& request, IncomingBody* body) const {
  // A null route is refused here, before it is used below. The session is checked again too, as it
  // may have been forgotten while the body arrived.
  if (auto refusal = admit(route, request.session, body ? body->size() : 0)) return *refusal;
  if (body) body->finish(request);
  return route->answer(request);
}

}  // namespace dw
