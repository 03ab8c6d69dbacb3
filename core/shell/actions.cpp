/*
 * Keeps actions in a map by name; a second registration aborts the program, and an unknown name
 * gives a null pointer.
 */
#include "shell/actions.h"

#include <cstdio>
#include <cstdlib>

namespace dw {

void Actions::add(std::string name, Effect effect, Handler handler) {
  auto [it, added] = byName_.try_emplace(std::move(name), Action{effect, std::move(handler)});
  if (added) return;
  // Prints the stored key, since `name` was passed on with std::move.
  fprintf(stderr, "dockwell: the action \"%s\" is registered twice\n", it->first.c_str());
  std::abort();
}

const Action* Actions::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace dw
