// The modules of the application, in the order of their buttons. This is
// the one place that names them; App and the shell know them only as Module.
#pragma once

#include "shell/module.h"

namespace dw {

Modules appModules(const ModuleServices& services);

}  // namespace dw
