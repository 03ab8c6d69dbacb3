/*
 * Builds new module objects on every call, pushed in display order, and hands the caller the whole
 * list.
 */
#include "app/app_modules.h"

#include "modules/billing/billing_module.h"
#include "modules/bundle/bundle_module.h"
#include "modules/tracker/tracker_module.h"

namespace dw {

Modules appModules(const ModuleServices& services) {
  Modules modules;
  modules.push_back(std::make_unique<TrackerModule>(services));
  modules.push_back(std::make_unique<BundleModule>(services));
  // Takes none of the services the other two receive.
  modules.push_back(std::make_unique<BillingModule>());
  return modules;
}

}  // namespace dw
