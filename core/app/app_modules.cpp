#include "app/app_modules.h"

#include "modules/readiness/readiness_module.h"

namespace dw {

Modules appModules() {
  Modules modules;
  modules.push_back(std::make_unique<ReadinessModule>());
  return modules;
}

}  // namespace dw
