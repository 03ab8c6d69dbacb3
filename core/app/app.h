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
// Events that happen after a request was answered (a failed background save,
// the progress and the result of slow work) are pushed through the `push`
// callback given at construction, as JSON text ({"toast": "..."}), for one
// session, or for every signed-in page when the session is "".
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/sessions.h"
#include "base/file_layer.h"
#include "base/status.h"
#include "shell/download.h"
#include "shell/module.h"

namespace dw {

struct AppConfig {
  std::filesystem::path dataDir;
  std::filesystem::path configDir;
  // How long saves wait for further changes before writing.
  std::chrono::milliseconds saveDelay{150};
  // The search index; empty for search.db in the data folder.
  std::filesystem::path searchFile = {};
};

class App {
 public:
  // Whether `page` is a page's own id as the page makes it (hex digits and
  // dashes, at most 64): the only kind named in requests and stream paths.
  static bool isPageId(std::string_view page);

  // An event for the pages at `to`: "" for every page, a session's id for
  // every page of it, "<session>/<page>" for the one page (a browser tab)
  // whose request started what the event answers.
  using Push = std::function<void(const std::string& to, const std::string& eventJson)>;

  // The data folder on disk at `config.dataDir`.
  App(AppConfig config, Push push);
  // The data folder through `files` (tests give an in-memory one).
  App(AppConfig config, Push push, FileLayer& files);
  ~App();  // writes any pending change before it goes
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Storage start-up: folders, cases.json, the sample practice on a first run.
  void start();

  // Sessions (sessions.h): a host opens one for each page and names it in
  // every request. App makes the ids, so a host names only ids it was given
  // here; the desktop window's session lasts the run, a browser's until it
  // has gone unused for twelve hours.
  std::string openSession(SessionLife life);
  // `id` when it names an open session (which counts as a use of it), else a
  // new session's id, which the host gives the page in place of its own.
  std::string resumeSession(std::string_view id);

  // Answers one request of the page. `session` names the page's session. The
  // reply is JSON text; a request that is not allowed before sign-in is
  // answered with {"signedIn": false}. Repeated wrong sign-ins are slowed
  // down (sign_in_throttle.h).
  std::string handle(const std::string& session, std::string_view requestJson);

  // A file a module serves under /doc/: "bundle/<job>/<document>/<page>.jpg"
  // is a rendered page of a compiled bundle. Any thread; it does not wait
  // for the core thread.
  std::optional<DocFile> docFile(std::string_view path) const;

  // Whether the session has signed in (hosts gate document downloads on it).
  bool signedIn(const std::string& session);

  // The data folder, as every file operation reaches it: hosts write
  // request bodies there and send the files of downloads from it.
  FileLayer& files();

  // A chunk of a file the page is sending (POST /upload/<token>/<offset>),
  // written by the transport to `chunk` in the data folder. Any thread;
  // never waits for the core thread.
  Status receiveUpload(const std::string& session, const std::string& token, uint64_t offset,
                       const std::string& chunk);

  // A file an action handed to the session's page (shell/download.h),
  // still waiting to be saved or sent. Any thread.
  std::optional<Download> download(const std::string& session, const std::string& token);
  // How saving or sending it went: the download is let go, and the page is
  // told (pushed): "Saved <name>" and the download's follow-up action when
  // saved, the failure notice when it failed, nothing when cancelled. Any
  // thread.
  void downloadDone(const std::string& session, const std::string& token, SaveOutcome outcome);

  // Writes a pending change now and waits for every write to finish.
  void flush();

  // Waits until the scanned pages of the documents filed so far have been
  // recognised in the background (tests; a host never waits for them).
  void waitForScans();
  // Waits until the search index holds the practice as it now is (tests).
  void waitForSearch();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dw
