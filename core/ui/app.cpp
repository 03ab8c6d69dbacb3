/*
 * Takes each request from the host to the code that answers it and returns the reply as JSON.
 * App::handle parses the request and checks sign-in credentials on the calling thread, then passes
 * it to Impl::handle on the core thread, where the sessions, the practice data and the handlers
 * are used. Each session id has its own signed-in flag and view state, while the practice data is
 * shared by all sessions. Apart from signing in and out, actions are looked up by name in the
 * handler map.
 */
#include "ui/app.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "store/core_thread.h"
#include "store/file_layer.h"
#include "store/storage.h"
#include "tracker/case_list.h"
#include "tracker/tracker_actions.h"
#include "tracker/workspace.h"
#include "ui/action.h"
#include "ui/login.h"
#include "ui/shell_views.h"
#include "ui/text_case.h"

namespace dw {

void redrawList(Context& ctx, Reply& reply) {
  reply.set["list-body"] = listBody(ctx.data, ctx.view);
}

void redrawMain(Context& ctx, Reply& reply) {
  reply.set["main"] = renderWorkspace(ctx.cur(), ctx.view);
}

void redrawApp(Context& ctx, Reply& reply) {
  reply.set["top"] = renderHeader(ctx.view);
  reply.set["list-tools"] = listTools(ctx.view);
  redrawList(ctx, reply);
  redrawMain(ctx, reply);
  reply.detail = ctx.view.detail;
}

namespace {

struct Session {
  bool signedIn = false;
  ViewState view;
};

// `showApp`: the working layout; on a wide window with no case open, the
// first case of the sorted list opens.
Reply showApp(Context& ctx, const Request& req) {
  auto width = req.integer("width");
  // Without a width in the request nothing is opened; a width of 761 is the first that counts as
  // wide.
  if (!ctx.cur() && !ctx.data.cases.empty() && width && *width > 760) {
    auto rows = sorted(ctx.data, ctx.view);
    // The list can be empty even when the practice has cases, since the side filter or the search
    // may hide them all.
    if (!rows.empty()) openCase(ctx, rows.front()->id);
  }
  Reply r;
  r.signedIn = true;
  // Drawn after openCase, so that the pane and the detail flag show the case just opened.
  redrawApp(ctx, r);
  return r;
}

void addShellActions(Handlers& h) {
  h["start"] = showApp;
  h["mod"] = [](Context& ctx, const Request& req) {
    if (req.text("value") == "tracker") ctx.view.mod = "tracker";
    Reply r;
    redrawApp(ctx, r);
    return r;
  };
}

}  // namespace

// Members are destroyed in reverse order. storage holds on to files and core, so it must stay
// declared after both.
struct App::Impl {
  AppConfig config;
  Push push;
  CoreThread core;  // declared first: it outlives everything that posts to it
  DataFolder files;
  Storage storage;
  Login login;
  Handlers handlers;
  std::map<std::string, Session> sessions;

  Impl(AppConfig c, Push p)
      : config(std::move(c)),
        push(std::move(p)),
        files(config.dataDir),
        storage(
            files, core, [this](const std::string& notice) { push(toastEvent(notice)); },
            [](const std::string& line) { fprintf(stderr, "dockwell: %s\n", line.c_str()); }),
        login(config.configDir) {
    addShellActions(handlers);
    addTrackerActions(handlers);
  }

  // `credentialsMatch` is set for a sign-in: the credentials were checked
  // before the request reached the core thread.
  std::string handle(const std::string& sessionId, const Request& req, bool credentialsMatch) {
    // A session id seen for the first time gets a new entry here, signed out and with the default
    // view.
    Session& session = sessions[sessionId];
    // Comes before the signed-in test, which would otherwise turn a sign-in away.
    if (req.action() == "signin") return signIn(session, req, credentialsMatch);
    if (!session.signedIn || req.action() == "signout") {
      // Only the flag is cleared. The view state stays, so signing in again under the same session
      // id returns to the same case and filter.
      session.signedIn = false;
      return signedOut().json();
    }
    auto it = handlers.find(req.action());
    if (it == handlers.end()) return R"({"error":"Unknown action."})";
    // Made afresh for each request: the data is shared, the view belongs to this session.
    Context ctx{storage.load(), session.view, storage};
    return it->second(ctx, req).json();
  }

  static Reply signedOut() {
    Reply r;
    r.signedIn = false;
    return r;
  }

  std::string signIn(Session& session, const Request& req, bool credentialsMatch) {
    if (!credentialsMatch) {
      Reply r = signedOut();
      r.text["signin-err"] = "That username or password is not right.";
      return r.json();
    }
    session.signedIn = true;
    Context ctx{storage.load(), session.view, storage};
    Reply r = showApp(ctx, req);
    r.text["signin-err"] = "";
    return r.json();
  }
};

App::App(AppConfig config, Push push)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(push))) {}

App::~App() {
  // Runs while Impl is still whole; its storage and core thread are destroyed only after this body
  // ends.
  impl_->storage.flush();
}

void App::start() {
  impl_->core.call([this] { impl_->storage.start(); });
}

std::string App::handle(const std::string& session, std::string_view requestJson) {
  auto req = Request::parse(requestJson);
  if (!req) return R"({"error":"That request could not be read."})";
  // The password hash takes a tenth of a second; it is checked on the host's
  // thread so the core thread goes on answering other requests meanwhile.
  bool credentialsMatch =
      req->action() == "signin" && impl_->login.verify(req->text("user"), req->text("password"));
  // call hands back the handler's result, so it has finished by the time this returns and the
  // locals captured by reference outlive their use.
  return impl_->core.call([&] { return impl_->handle(session, *req, credentialsMatch); });
}

bool App::signedIn(const std::string& session) {
  return impl_->core.call([&] {
    // Uses find, not [], so that asking about an unknown session does not create one.
    auto it = impl_->sessions.find(session);
    return it != impl_->sessions.end() && it->second.signedIn;
  });
}

}  // namespace dw
