/*
 * Finds a module by its id and passes document changes to each registered one.
 */
#include "shell/module.h"

#include "shell/context.h"

namespace dw {

const Module& moduleById(const Modules& modules, std::string_view id) {
  for (auto& m : modules)
    if (m->id() == id) return *m;
  // Needs at least one registered module.
  return *modules.front();
}

void documentsChanged(Context& ctx, const std::string& caseId) {
  for (auto& m : ctx.modules) m->documentsChanged(ctx, caseId);
}

}  // namespace dw
