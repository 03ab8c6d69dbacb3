// App: the one entry point both hosts talk to. A host forwards each request
// of the page (`POST /rpc` with a small JSON action) with the id of the
// page's session, and gets back the JSON reply that says what to redraw.
// Everything runs on the core thread that owns the practice; `handle` may be
// called from any host thread and waits for its answer.
//
// The path of a request: the host's transport → the Router → App::handle →
// the action registered under the request's name (a module's or the
// shell's) → save, when the action changes the practice → the parts the
// action asked for, drawn afresh → the reply.
//
// Events that happen after a request was answered (a failed background save)
// are pushed through the `push` callback given at construction, as JSON text
// ({"toast": "..."}); the host delivers them to every open page.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_layer.h"
#include "shell/module.h"

namespace dw {

struct AppConfig {
  std::filesystem::path dataDir;
  std::filesystem::path configDir;
  // How long saves wait for further changes before writing.
  std::chrono::milliseconds saveDelay{150};
};

class App {
 public:
  using Push = std::function<void(const std::string& eventJson)>;

  // The data folder on disk at `config.dataDir`.
  App(AppConfig config, Push push);
  // The data folder through `files` (tests give an in-memory one).
  App(AppConfig config, Push push, FileLayer& files);
  ~App();  // writes any pending change before it goes
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Storage start-up: folders, cases.json, the sample practice on a first run.
  void start();

  // Answers one request of the page. `session` names the page's session (the
  // desktop window has one; a browser has one per sign-in cookie). The reply
  // is JSON text; a request that is not allowed before sign-in is answered
  // with {"signedIn": false}.
  std::string handle(const std::string& session, std::string_view requestJson);

  // A file a module serves under /doc/: "bundle/<job>/<document>/<page>.jpg"
  // is a rendered page of a compiled bundle. Any thread; it does not wait
  // for the core thread.
  std::optional<DocFile> docFile(std::string_view path) const;

  // Whether the session has signed in (hosts gate document downloads on it).
  bool signedIn(const std::string& session);

  // Writes a pending change now and waits for every write to finish.
  void flush();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dw
