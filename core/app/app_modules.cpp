#include "app/app_modules.h"

#include "modules/bundle/bundle_module.h"
#include "modules/readiness/readiness_module.h"

namespace dw {

Modules appModules(const ModuleServices& services) {
  Modules modules;
  modules.push_back(std::make_unique<ReadinessModule>());
  modules.push_back(std::make_unique<BundleModule>(services));
  return modules;
}

}  // namespace dw
