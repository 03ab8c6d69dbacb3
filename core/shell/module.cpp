#include "shell/module.h"

namespace dw {

const Module& moduleById(const Modules& modules, std::string_view id) {
  for (auto& m : modules)
    if (m->id() == id) return *m;
  return *modules.front();
}

}  // namespace dw
