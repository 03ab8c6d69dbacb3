// dockwell serve: the application for a browser on this computer only.
//
// It listens on 127.0.0.1 alone and requires a secret token made afresh for
// each run (request_gate.h), and serves with libsoup on the GLib main loop
// (loopback_server.h). Sign-in is checked by App for every data action.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/app.h"
#include "app/router.h"
#include "base/folder_lock.h"
#include "base/secure_random.h"
#include "commands.h"
#include "serve/event_streams.h"
#include "serve/loopback_server.h"
#include "serve/pages_printer.h"
#include "stop_signals.h"

extern char** environ;

namespace dw {

namespace {

// Opens the URL in the desktop's browser; xdg-open is run directly, with
// the URL as its one argument.
void openInBrowser(const std::string& url) {
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

gboolean quitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

// Serves until `loop` is asked to stop; the exit status.
int serveUntilStopped(const Options& options, int port, bool open, GMainLoop* loop) {
  // Ctrl+C, SIGTERM and SIGHUP end the main loop; App is then destroyed
  // normally and writes a pending save. One that comes during start-up ends
  // the run as soon as the loop starts.
  StopSignals stop([loop] {
    g_idle_add_full(G_PRIORITY_DEFAULT, quitLoop, g_main_loop_ref(loop),
                    reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
  });
  // Taken before anything is read or written, and held until App is gone.
  auto lock = FolderLock::take(options.dataDir, "dockwell serve");
  if (!lock) {
    fprintf(stderr, "error while running Dockwell: %s\n", lock.message().c_str());
    return 1;
  }
  EventStreams streams;  // outlives App, which may push until it is gone
  App app({options.dataDir, options.configDir}, streams.pusher());
  app.start();
  Router router(app);
  if (hasDisplay()) addPagesPrinter(router, options.dataDir);
  LoopbackServer server(app, router, streams);
  const std::string token = randomHex(32);
  auto bound = server.listen(port, token);
  if (!bound) {
    fprintf(stderr, "error while running Dockwell: cannot listen on 127.0.0.1%s: %s\n",
            port ? (":" + std::to_string(port)).c_str() : "", bound.message().c_str());
    return 1;
  }
  std::string url = "http://127.0.0.1:" + std::to_string(*bound) + "/?token=" + token;
  printf("%s\n", url.c_str());
  fflush(stdout);
  if (open) openInBrowser(url);
  g_main_loop_run(loop);
  return 0;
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
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  int status = serveUntilStopped(options, port, open, loop);
  g_main_loop_unref(loop);
  return status;
}

}  // namespace dw
