#include "commands.h"

namespace dw {

const std::vector<Command>& commands() {
  static const std::vector<Command> kCommands = {
      {"", runDesktop},
      {"inspect", runInspect},
      {"serve", runServe},
      {"set-login", runSetLogin},
  };
  return kCommands;
}

}  // namespace dw
