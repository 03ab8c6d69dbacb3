// What an action works with: the practice, the session (the shell's and the
// modules' view state), the registered modules and the documents' bytes. An action runs on the
// core thread; it mutates the practice or the view state and answers which
// parts to redraw. It never saves: App saves after every action registered
// as changing the practice.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/records.h"
#include "search/search_indexer.h"
#include "shell/background.h"
#include "shell/module.h"
#include "shell/session.h"
#include "shell/uploads.h"
#include "store/document_store.h"

namespace dw {

struct Context {
  PracticeData& data;
  Session& session;
  const Modules& modules;
  DocumentStore& documents;  // the bytes of uploaded documents
  Uploads& uploads;          // files the page sent, not yet filed
  Background& background;    // slow work, off the core thread
  std::string sessionId;
  std::string page;  // the page that sent the request, "" when it named none
  // While set, why the practice takes no change from any page (a restore is
  // replacing it): App refuses every action that would change it, or start
  // work that would, with this notice.
  std::optional<std::string>& held;
  // What the request's search found, read from the index before the action
  // ran (the action "find" only); none where there is no index.
  const Result<SearchFound>* found = nullptr;

  ShellState& shell() { return session.shell; }
  // `cur`: the open case, or nothing.
  Case* cur() { return shell().currentId ? data.find(*shell().currentId) : nullptr; }
  template <class T>
  T& view() {
    return session.view<T>();
  }
  const Module& module() const { return moduleById(modules, session.shell.mod); }
  // Runs `work` off the core thread (see Background); `done` then runs here
  // with what it made, as an action of `effect`.
  template <class T>
  void later(Effect effect, std::function<T(const Background::Tell&)> work,
             std::function<Reply(Context&, T&)> done) {
    background.run(sessionId, page, effect, [work, done](const Background::Tell& tell) {
      auto made = std::make_shared<T>(work(tell));
      return Background::Finish([done, made](Context& ctx) { return done(ctx, *made); });
    });
  }
};

}  // namespace dw
