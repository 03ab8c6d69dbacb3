// Router: every address the page reaches, declared once and answered the same
// way whichever host carries it. The hosts adapt their transport to it: the
// desktop window's app:// scheme and `dockwell serve`'s loopback HTTP each
// turn a request into an HttpRequest, ask `find` and `admit` as soon as the
// method, path and declared length are known (before reading any body), take
// the body into an IncomingBody, and send back what `answer` gives.
//
//   GET  /, /<file>   the page and its files, from the assets in the program
//   POST /rpc         a JSON action for App; the reply says what to redraw
//   GET  /doc/…       a module's document files (a compiled bundle's pages)
//   GET  /events      pushed events; the host streams them (serve only)
//   POST /upload/<t>  a chunk of a file the page sends, for the upload token t
//   GET  /download/<t>  a file an action handed to the page (download token t),
//                     as a browser download
//
// A host may add routes only it can answer (the desktop's dropped files).
// A body reaches a route whole, in memory, or for a route that takes files,
// as a file the transport wrote while it arrived (incoming_body.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/app.h"

namespace dw {

class IncomingBody;

struct HttpRequest {
  std::string method;   // "GET", "POST"
  std::string path;     // "/rpc", without the query
  std::string session;  // the page's session, as the host knows it
  std::string body;
  // For a route that takes files: the file in the data folder's temporary
  // area holding the body. The answer may move it to keep it; otherwise it
  // is removed after.
  std::string bodyFile;
};

struct HttpResponse {
  int status = 200;
  std::string_view contentType = "text/plain; charset=utf-8";
  // Made for this request, or borrowed from what lives for the whole run
  // (the page's files), which the hosts send without a copy.
  std::variant<std::string, std::string_view> body;
  // When set, the body is this file's content instead (a large download),
  // which the host sends without reading it into memory.
  std::filesystem::path file = {};
  // A download: the Content-Disposition that names the file it is saved as.
  std::string disposition = {};
  bool page = false;         // an HTML page: sent with the content-security policy
  bool eventStream = false;  // the host keeps it open and streams pushed events
  // Called once the host has sent the whole body (true) or could not (false).
  std::function<void(bool)> sent = {};

  static HttpResponse json(std::string text);
  // A refusal the page shows as a notice: {"error": message}.
  static HttpResponse error(int status, std::string_view message);
  static HttpResponse notFound();
};

enum class Access {
  open,      // the page's files, and /rpc (App checks sign-in per action)
  signedIn,  // the session must have signed in
};

struct Route {
  std::string method;
  std::string path;  // exact, or every path below it when it ends with "/"
  Access access = Access::open;
  size_t maxBody = 0;  // the largest body accepted, in bytes
  std::function<HttpResponse(const HttpRequest&)> answer;
  // The media type a body must declare ("application/json"). A page on
  // another site can send only a form's types without asking first, so the
  // loopback server refuses any other.
  std::string_view bodyType = {};
  // The body is written to a file as it arrives (HttpRequest::bodyFile)
  // rather than held in memory.
  bool bodyToFile = false;
};

class Router {
 public:
  explicit Router(App& app);

  void add(Route route);
  // The route for a method and path: an exact path before the longest prefix.
  const Route* find(std::string_view method, std::string_view path) const;
  // Nothing when the request may go on to its body; else the refusal to send.
  std::optional<HttpResponse> admit(const Route* route, const std::string& session,
                                    size_t bodyLength) const;
  // The answer to a request to `route` whose body has arrived in `body` (none
  // for a route that takes no body): `admit` with the body's size, then the
  // route's answer, with the body handed to `request`.
  HttpResponse answer(const Route* route, HttpRequest& request, IncomingBody* body) const;

  // The largest body of an action (/rpc).
  static constexpr size_t kMaxActionBody = 1 << 20;

 private:
  App& app_;
  std::vector<Route> routes_;
};

}  // namespace dw
