// dockwell serve: the application for a browser on this computer only.
//
// It listens on 127.0.0.1 alone, checks the Host header (so a web page
// elsewhere cannot reach it through a rebound name), and requires a secret
// token made afresh for each run on every request: in the printed URL once,
// then as a cookie. Sign-in is checked by the App for every data action.
#include <httplib.h>
#include <openssl/crypto.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

#include "app/app.h"
#include "app/assets.h"
#include "app/router.h"
#include "base/secure_random.h"
#include "commands.h"
#include "serve/event_hub.h"
#include "stop_signals.h"

extern char** environ;

namespace dw {

namespace {

bool sameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string cookie(const httplib::Request& req, const std::string& name) {
  std::string all = req.get_header_value("Cookie");
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find(';', at);
    if (end == std::string::npos) end = all.size();
    std::string part = all.substr(at, end - at);
    while (!part.empty() && part.front() == ' ') part.erase(0, 1);
    if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
    at = end + 1;
  }
  return "";
}

// Pushed events reach only pages whose session has signed in.
void streamEvents(httplib::Response& res, EventHub& events, App& app, const std::string& session) {
  auto seen = std::make_shared<uint64_t>(events.latest());
  res.set_chunked_content_provider("text/event-stream", [&events, &app, seen, session](
                                                            size_t, httplib::DataSink& sink) {
    if (events.closed()) return false;
    auto e = events.next(*seen, std::chrono::seconds(15));
    std::string chunk = e && app.signedIn(session) ? "data: " + *e + "\n\n" : ": keep-alive\n\n";
    return sink.write(chunk.data(), chunk.size());
  });
}

// Opens the URL in the desktop's browser; xdg-open is run directly, with
// the URL as its one argument.
void openInBrowser(const std::string& url) {
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

int runServe(const Options& options) {
  std::vector<std::string> args = options.args;
  std::string portText;
  int port = takeOption(args, "--port", portText) ? std::atoi(portText.c_str()) : 0;
  bool open = takeFlag(args, "--open");
  if (!args.empty() || port < 0 || port > 65535) {
    fprintf(stderr, "usage: dockwell serve [--port N] [--open]\n");
    return 2;
  }

  signal(SIGPIPE, SIG_IGN);

  EventHub events;
  App app({options.dataDir, options.configDir},
          [&events](const std::string& e) { events.publish(e); });
  app.start();

  httplib::Server server;
  const std::string token = randomHex(32);
  std::string tokenCookie, hosts[2];

  server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    std::string host = req.get_header_value("Host");
    if (host != hosts[0] && host != hosts[1]) {
      res.status = 403;
      res.set_content("Forbidden", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.has_param("token") && sameSecret(req.get_param_value("token"), token)) {
      // The token leaves the address bar at once and lives on as a cookie.
      res.set_header("Set-Cookie",
                     tokenCookie + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
      res.set_redirect("/");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!sameSecret(cookie(req, tokenCookie), token)) {
      res.status = 403;
      res.set_content("Open Dockwell with the address that `dockwell serve` printed.",
                      "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    }
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Each browser gets a session of its own, named by a random cookie.
  auto sessionOf = [&](const httplib::Request& req, httplib::Response& res) {
    std::string name = tokenCookie + "_session";
    std::string id = cookie(req, name);
    if (id.size() != 32) {
      id = randomHex(16);
      res.set_header("Set-Cookie", name + "=" + id + "; Path=/; HttpOnly; SameSite=Strict");
    }
    return id;
  };

  // Every address is the Router's; this only carries requests to it.
  Router router(app);
  auto answer = [&](const httplib::Request& req, httplib::Response& res) {
    HttpRequest request{req.method, req.path, sessionOf(req, res), req.body};
    HttpResponse reply = router.handle(request);
    if (reply.eventStream) return streamEvents(res, events, app, request.session);
    res.status = reply.status;
    if (reply.page) res.set_header("Content-Security-Policy", std::string(contentSecurityPolicy()));
    std::visit(
        [&](auto& body) { res.set_content(std::string(body), std::string(reply.contentType)); },
        reply.body);
  };
  server.Get(R"(/.*)", answer);
  server.Post(R"(/.*)", answer);

  int bound = port ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                   : server.bind_to_any_port("127.0.0.1");
  if (bound <= 0) {
    fprintf(stderr, "error while running Dockwell: cannot listen on 127.0.0.1%s\n",
            port ? (":" + std::to_string(port)).c_str() : "");
    return 1;
  }
  tokenCookie = "dw_" + std::to_string(bound);
  hosts[0] = "127.0.0.1:" + std::to_string(bound);
  hosts[1] = "localhost:" + std::to_string(bound);

  std::string url = "http://127.0.0.1:" + std::to_string(bound) + "/?token=" + token;
  printf("%s\n", url.c_str());
  fflush(stdout);
  if (open) openInBrowser(url);

  // Ctrl+C, SIGTERM and SIGHUP stop the server, so the App is destroyed
  // normally and a pending save is written.
  StopSignals stop([&server] { server.stop(); });
  server.listen_after_bind();
  events.close();
  return 0;
}

}  // namespace dw
