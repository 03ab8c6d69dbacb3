#include "app/app.h"

#include <cstdio>
#include <exception>

#include "app/app_modules.h"
#include "app/incoming_body.h"
#include "app/login.h"
#include "app/scan_queue.h"
#include "app/sign_in_throttle.h"
#include "base/clock.h"
#include "base/core_thread.h"
#include "base/json_writer.h"
#include "base/thread_guard.h"
#include "sample/sample_practice.h"
#include "search/search_indexer.h"
#include "shell/actions.h"
#include "shell/case_list.h"
#include "shell/downloads.h"
#include "shell/shell_actions.h"
#include "shell/shell_views.h"
#include "store/storage.h"

namespace dw {

namespace {

// The page a request names ("page": a browser tab's own id), when it is one.
std::string pageOf(const Request& req) {
  std::string page = req.text("page");
  return App::isPageId(page) ? page : "";
}

// The address of pushed events for one page of a session (App::Push).
std::string pageAddress(const std::string& session, const std::string& page) {
  return page.empty() ? session : session + "/" + page;
}

// The notice of a fault caught at a thread's guard (memory exhausted): the
// program goes on, with the practice as it was.
Reply faultReply(const std::string& what) {
  return Reply::failure("That could not be done: " + what);
}

}  // namespace

struct App::Impl : Background {
  AppConfig config;
  Push push;
  // Declared first: it outlives everything that posts to it. A task that
  // fails there without a page waiting for it is told to every page.
  CoreThread core{[this](const std::string& what) { push("", faultReply(what).json()); }};
  // Slow work, one job after another, off the core thread.
  std::unique_ptr<CoreThread> worker = std::make_unique<CoreThread>();
  std::unique_ptr<DataFolder> ownFiles;
  FileLayer& files;
  Storage storage;
  Login login;
  // Modules' events (a compile's progress) go to every open page; each page
  // takes only those of its own work.
  Modules modules =
      appModules({storage.documents(), [this](const std::string& e) { push("", e); }});
  Actions actions;
  Uploads uploads;
  // On the core thread. A session forgotten takes its uploads with it.
  SignInThrottle throttle;
  Sessions sessions{[this](const std::string& id) {
    uploads.forget(id);
    throttle.forget(id);
  }};
  Downloads downloads;
  std::optional<std::string> held;  // Context::held
  // The search index, where the data folder lies on a disk (or the tests
  // give it a file); it hears of scanned pages read in the background.
  std::unique_ptr<SearchIndexer> search = makeSearch();
  // Declared last: it stops (after its page) before what it reads, and what
  // it tells, go.
  ScanQueue scans{storage.documents(),
                  {[this](const std::string& id, const RecognisedPage& page) {
                     if (search) search->recognised(id, page);
                   },
                   [this](const std::string& id) {
                     if (search) search->recognisedAll(id);
                   }}};

  Impl(AppConfig c, Push p, FileLayer* given)
      : config(std::move(c)),
        push(std::move(p)),
        ownFiles(given ? nullptr : std::make_unique<DataFolder>(config.dataDir)),
        files(given ? *given : *ownFiles),
        storage(
            files, core, samplePractice,
            [this](const std::string& notice) { push("", toastEvent(notice)); },
            [](const std::string& line) { fprintf(stderr, "dockwell: %s\n", line.c_str()); },
            config.saveDelay),
        login(config.configDir),
        uploads(files),
        downloads(files) {
    addShellActions(actions);
    for (auto& m : modules) m->addActions(actions);
  }

  std::unique_ptr<SearchIndexer> makeSearch() {
    std::filesystem::path file =
        config.searchFile.empty() ? files.location("search.db") : config.searchFile;
    if (file.empty()) return nullptr;
    return std::make_unique<SearchIndexer>(
        file, storage.documents(), [this](const std::string& n) { push("", toastEvent(n)); });
  }

  // What follows the practice off the core thread hears of it as it now is.
  void followPractice() {
    scans.follow(storage.load());
    if (search) search->follow(storage.load());
  }

  // The credentials of a sign-in are checked before the request reaches the
  // core thread.
  struct SignInCheck {
    bool match = false;
    int64_t waitMs = 0;  // set when the try came too soon to be checked
  };

  SignInCheck checkSignIn(const std::string& id, const Request& req) {
    SignInCheck check;
    if (req.action() != "signin") return check;
    bool proved = core.call([&] {
      Session* s = sessions.find(id, nowMs());
      return s && s->provedOnce;
    });
    const std::string own = proved ? id : "";
    check.waitMs = throttle.begin(nowMs(), own);
    if (check.waitMs > 0) return check;
    check.match = login.verify(req.text("user"), req.text("password"));
    if (check.match)
      throttle.succeeded(own);
    else
      throttle.failed(nowMs(), own);
    return check;
  }

  Context contextOf(Session& session, const std::string& id, const std::string& page = "") {
    return {storage.load(), session, modules, storage.documents(), uploads, *this, id, page, held};
  }

  // On the core thread. Work started by the action that held the practice
  // (a restore) lets it go when it finishes, whether or not it failed.
  void run(const std::string& session, const std::string& page, Effect effect, Work work) override {
    bool releases = held.has_value();
    worker->post([this, session, page, effect, releases, work]() mutable {
      Finish finish;
      auto tell = [this, to = pageAddress(session, page)](const std::string& text) {
        push(to, busyEvent(text));
      };
      if (auto fault = guarded([&] { finish = work(tell); }))
        finish = [what = *fault](Context&) { return faultReply(what); };
      // What the work held (a restore's decrypted file) goes before its
      // finish runs, not after.
      work = nullptr;
      core.post([this, session, page, effect, releases, finish = std::move(finish)]() mutable {
        if (releases) held.reset();
        finishWork(session, page, effect, std::move(finish));
      });
    });
  }

  // What slow work gives back runs like an action of its session. A page
  // that left meanwhile (signed out, forgotten) gets no reply, but what the
  // work did for the practice (documents read and stored) is kept. What the
  // finish holds goes before the page is answered.
  void finishWork(const std::string& id, const std::string& page, Effect effect, Finish finish) {
    Session* found = sessions.find(id, nowMs());
    Session gone;
    Session& session = found && found->signedIn ? *found : gone;
    Context ctx = contextOf(session, id, page);
    Reply r;
    if (auto fault = guarded([&] { r = finish(ctx); })) r = faultReply(*fault);
    finish = nullptr;
    if (effect == Effect::practice && !r.unchanged) {
      storage.save();
      followPractice();
      redrawAfterChange(r);
    }
    draw(ctx, r);
    if (!r.busy) r.busy = "";
    if (&session != &gone) push(pageAddress(id, page), r.json());
  }

  Reply handle(Session& session, const std::string& id, const Request& req, SignInCheck check,
               const Result<SearchFound>* found) {
    if (req.action() == "signin") return signIn(session, id, req, check);
    if (req.action() == "signout") {
      // What the page had open goes with it: its uploads never taken, and a
      // backup it was restoring, decrypted.
      bool proved = session.provedOnce;
      session = Session{};
      session.provedOnce = proved;
      uploads.forget(id);
    }
    if (!session.signedIn) return signedOut();
    const Action* action = actions.find(req.action());
    if (!action)
      return Reply::failure("Dockwell does not know the action \"" + req.action() + "\".");
    if (held && (action->effect == Effect::practice || action->effect == Effect::work))
      return Reply::failure(*held);
    Context ctx = contextOf(session, id, pageOf(req));
    ctx.found = found;
    Reply r = action->handler(ctx, req);
    if (action->effect == Effect::practice && !r.unchanged) {
      storage.save();
      followPractice();
      redrawAfterChange(r);
    }
    draw(ctx, r);
    return r;
  }

  // A change to the practice redraws the list and the pane, and the header:
  // its timer chip names a case that may have changed or gone.
  static void redrawAfterChange(Reply& r) {
    r.redraw.header = r.redraw.list = r.redraw.pane = true;
  }

  // Fills in the parts the reply asks to redraw, from the practice as it now
  // is, and keeps a download for the page to fetch by its token.
  void draw(Context& ctx, Reply& r) {
    if (r.download) {
      r.data["downloadName"] = r.download->name;
      if (r.download->print) r.data["downloadPrint"] = "1";
      r.data["download"] = downloads.add(ctx.sessionId, std::move(*r.download));
      r.download.reset();
    }
    if (r.redraw.header) r.set["top"] = renderHeader(modules, ctx.shell(), ctx.data);
    if (r.redraw.listTools) r.set["list-tools"] = listTools(ctx.shell());
    if (r.redraw.list) r.set["list-body"] = listBody(ctx.data, ctx.shell(), ctx.module());
    if (r.redraw.pane) r.set["main"] = ctx.module().pane(ctx);
  }

  // The notice of a download saved or failed, after the follow-up action
  // of a saved one.
  void downloadDone(const std::string& id, const Download& download, const SaveOutcome& outcome) {
    if (outcome.kind == SaveOutcome::failed) {
      finishWork(id, "", Effect::view, [&](Context&) {
        Reply r;
        r.error = "The file could not be saved. " + outcome.error;
        return r;
      });
      return;
    }
    const Action* then = download.then.empty() ? nullptr : actions.find(download.then);
    finishWork(id, "", then ? then->effect : Effect::view, [&](Context& ctx) {
      std::string request;
      JsonWriter(request).object().key("action").value(download.then).end();
      Reply r = then ? then->handler(ctx, *Request::parse(request)) : Reply();
      if (!r.toast) r.toast = "Saved " + download.name;
      return r;
    });
  }

  static Reply signedOut() {
    Reply r;
    r.signedIn = false;
    return r;
  }

  Reply signIn(Session& session, const std::string& id, const Request& req, SignInCheck check) {
    if (!check.match) {
      Reply r = signedOut();
      r.text["signin-err"] = check.waitMs > 0 ? SignInThrottle::tooSoon(check.waitMs)
                                              : "That username or password is not right.";
      return r;
    }
    session.signedIn = session.provedOnce = true;
    Context ctx = contextOf(session, id);
    Reply r = showApp(ctx, req);
    r.text["signin-err"] = "";
    draw(ctx, r);
    return r;
  }
};

App::App(AppConfig config, Push push)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(push), nullptr)) {}

App::App(AppConfig config, Push push, FileLayer& files)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(push), &files)) {}

App::~App() {
  // Slow work still queued finishes first, and what it gives back runs on
  // the core thread, before the last change is written.
  impl_->worker.reset();
  impl_->core.call([] {});
  impl_->storage.flush();
}

void App::start() {
  impl_->core.call([this] {
    impl_->storage.start();
    impl_->followPractice();
  });
  // What an earlier run left while a body was arriving (a crash).
  IncomingBody::clearTemporaryArea(impl_->files);
}

void App::flush() {
  impl_->storage.flush();
}

void App::waitForScans() {
  impl_->scans.waitIdle();
}

void App::waitForSearch() {
  if (impl_->search) impl_->search->waitIdle();
}

std::string App::openSession(SessionLife life) {
  return impl_->core.call([&] { return impl_->sessions.open(life, nowMs()); });
}

std::string App::resumeSession(std::string_view id) {
  return impl_->core.call([&] {
    if (!impl_->sessions.find(id, nowMs()))
      return impl_->sessions.open(SessionLife::untilIdle, nowMs());
    impl_->sessions.use(id, nowMs());
    return std::string(id);
  });
}

std::string App::handle(const std::string& session, std::string_view requestJson) {
  auto req = Request::parse(requestJson);
  if (!req) return Reply::failure("That request could not be read.").json();
  // The password hash takes a tenth of a second; it is checked on the host's
  // thread so the core thread goes on answering other requests meanwhile.
  Impl::SignInCheck check = impl_->checkSignIn(session, *req);
  // A search reads the index here, on the host's thread, so the core thread
  // goes on answering meanwhile; it only draws what was found.
  std::optional<Result<SearchFound>> found;
  if (req->action() == "find" && impl_->search && signedIn(session))
    found = impl_->search->find(req->text("value"));
  return impl_->core.call([&] {
    // The last guard of the boundary: a fault in an action (memory
    // exhausted) answers this request with a notice instead of ending the
    // program with the user's changes unsaved.
    std::string reply;
    if (auto fault = guarded([&] {
          reply = impl_
                      ->handle(impl_->sessions.use(session, nowMs()), session, *req, check,
                               found ? &*found : nullptr)
                      .json();
        }))
      reply = faultReply(*fault).json();
    return reply;
  });
}

std::optional<DocFile> App::docFile(std::string_view path) const {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  for (auto& m : impl_->modules)
    if (m->id() == path.substr(0, slash)) return m->docFile(path.substr(slash + 1));
  return std::nullopt;
}

bool App::signedIn(const std::string& session) {
  return impl_->core.call([&] {
    Session* s = impl_->sessions.find(session, nowMs());
    return s && s->signedIn;
  });
}

std::optional<Download> App::download(const std::string& session, const std::string& token) {
  return impl_->downloads.find(session, token);
}

void App::downloadDone(const std::string& session, const std::string& token, SaveOutcome outcome) {
  auto download = impl_->downloads.finish(session, token);
  if (!download || outcome.kind == SaveOutcome::cancelled) return;
  impl_->core.post([this, session, download = std::move(*download), outcome] {
    impl_->downloadDone(session, download, outcome);
  });
}

bool App::isPageId(std::string_view page) {
  return !page.empty() && page.size() <= 64 &&
         page.find_first_not_of("0123456789abcdefABCDEF-") == std::string_view::npos;
}

FileLayer& App::files() {
  return impl_->files;
}

Status App::receiveUpload(const std::string& session, const std::string& token, uint64_t offset,
                          const std::string& chunk) {
  return impl_->uploads.append(session, token, offset, chunk);
}

}  // namespace dw
