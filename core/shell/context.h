// What an action works with: the practice, the session (the shell's and the
// modules' view state), the registered modules and the documents' bytes. An action runs on the
// core thread; it mutates the practice or the view state and answers which
// parts to redraw. It never saves: App saves after every action registered
// as changing the practice.
#pragma once

#include "model/records.h"
#include "shell/module.h"
#include "shell/session.h"
#include "store/document_store.h"

namespace dw {

struct Context {
  PracticeData& data;
  Session& session;
  const Modules& modules;
  DocumentStore& documents;  // the bytes of uploaded documents

  ShellState& shell() { return session.shell; }
  // `cur`: the open case, or nothing.
  Case* cur() { return shell().currentId ? data.find(*shell().currentId) : nullptr; }
  template <class T>
  T& view() {
    return session.view<T>();
  }
  const Module& module() const { return moduleById(modules, session.shell.mod); }
};

}  // namespace dw
