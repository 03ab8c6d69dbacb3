/*
 * Builds the command table once, on first call; entries without a third value keep `host` false.
 */
#include "commands.h"

namespace dw {

const std::vector<Command>& commands() {
  static const std::vector<Command> kCommands = {
      {"", runDesktop, true},    {"inspect", runInspect},    {"print-pages", runPrintPages},
      {"serve", runServe, true}, {"set-login", runSetLogin},
  };
  return kCommands;
}

}  // namespace dw
