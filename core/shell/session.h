// Session: one page's standing with Dockwell (the desktop window has one; a
// browser has one per session cookie): whether it has signed in, the
// shell's view state, and each module's own view state, made on first use.
#pragma once

#include <any>
#include <typeindex>
#include <unordered_map>

#include "shell/shell_state.h"

namespace dw {

class Session {
 public:
  bool signedIn = false;
  // Signed in before in this run: it knew the password, so its sign-ins
  // wait only for its own wrong tries (SignInThrottle).
  bool provedOnce = false;
  ShellState shell;

  // The view state of type T (a module's), default-made the first time.
  template <class T>
  T& view() {
    std::any& slot = views_[std::type_index(typeid(T))];
    if (!slot.has_value()) slot.emplace<T>();
    return *std::any_cast<T>(&slot);
  }

 private:
  std::unordered_map<std::type_index, std::any> views_;
};

}  // namespace dw
