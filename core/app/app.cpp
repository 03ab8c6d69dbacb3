#include "app/app.h"

#include <cstdio>
#include <exception>
#include <map>

#include "app/app_modules.h"
#include "app/login.h"
#include "base/core_thread.h"
#include "sample/sample_practice.h"
#include "shell/actions.h"
#include "shell/case_list.h"
#include "shell/shell_actions.h"
#include "shell/shell_views.h"
#include "store/storage.h"

namespace dw {

struct App::Impl {
  AppConfig config;
  Push push;
  CoreThread core;  // declared first: it outlives everything that posts to it
  std::unique_ptr<DataFolder> ownFiles;
  FileLayer& files;
  Storage storage;
  Login login;
  Modules modules = appModules({storage.documents(), push});
  Actions actions;
  std::map<std::string, Session> sessions;

  Impl(AppConfig c, Push p, FileLayer* given)
      : config(std::move(c)),
        push(std::move(p)),
        ownFiles(given ? nullptr : std::make_unique<DataFolder>(config.dataDir)),
        files(given ? *given : *ownFiles),
        storage(
            files, core, samplePractice,
            [this](const std::string& notice) { push(toastEvent(notice)); },
            [](const std::string& line) { fprintf(stderr, "dockwell: %s\n", line.c_str()); },
            config.saveDelay),
        login(config.configDir) {
    addShellActions(actions);
    for (auto& m : modules) m->addActions(actions);
  }

  // `credentialsMatch` is set for a sign-in: the credentials were checked
  // before the request reached the core thread.
  Reply handle(Session& session, const Request& req, bool credentialsMatch) {
    if (req.action() == "signin") return signIn(session, req, credentialsMatch);
    if (!session.signedIn || req.action() == "signout") {
      session.signedIn = false;
      return signedOut();
    }
    const Action* action = actions.find(req.action());
    if (!action)
      return Reply::failure("Dockwell does not know the action \"" + req.action() + "\".");
    Context ctx{storage.load(), session, modules};
    Reply r = action->handler(ctx, req);
    if (action->effect == Effect::practice && !r.unchanged) {
      storage.save();
      r.redraw.list = r.redraw.pane = true;
    }
    draw(ctx, r);
    return r;
  }

  // Fills in the parts the reply asks to redraw, from the practice as it now is.
  void draw(Context& ctx, Reply& r) {
    if (r.redraw.header) r.set["top"] = renderHeader(modules, ctx.shell());
    if (r.redraw.listTools) r.set["list-tools"] = listTools(ctx.shell());
    if (r.redraw.list) r.set["list-body"] = listBody(ctx.data, ctx.shell(), ctx.module());
    if (r.redraw.pane) r.set["main"] = ctx.module().pane(ctx);
  }

  static Reply signedOut() {
    Reply r;
    r.signedIn = false;
    return r;
  }

  Reply signIn(Session& session, const Request& req, bool credentialsMatch) {
    if (!credentialsMatch) {
      Reply r = signedOut();
      r.text["signin-err"] = "That username or password is not right.";
      return r;
    }
    session.signedIn = true;
    Context ctx{storage.load(), session, modules};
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
  impl_->storage.flush();
}

void App::start() {
  impl_->core.call([this] { impl_->storage.start(); });
}

void App::flush() {
  impl_->storage.flush();
}

std::string App::handle(const std::string& session, std::string_view requestJson) {
  auto req = Request::parse(requestJson);
  if (!req) return Reply::failure("That request could not be read.").json();
  // The password hash takes a tenth of a second; it is checked on the host's
  // thread so the core thread goes on answering other requests meanwhile.
  bool credentialsMatch =
      req->action() == "signin" && impl_->login.verify(req->text("user"), req->text("password"));
  return impl_->core.call([&] {
    // The last guard of the boundary: a fault in an action (memory
    // exhausted) answers this request with a notice instead of ending the
    // program with the user's changes unsaved.
    try {
      return impl_->handle(impl_->sessions[session], *req, credentialsMatch).json();
    } catch (const std::exception& e) {
      return Reply::failure(std::string("That could not be done: ") + e.what()).json();
    }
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
    auto it = impl_->sessions.find(session);
    return it != impl_->sessions.end() && it->second.signedIn;
  });
}

}  // namespace dw
