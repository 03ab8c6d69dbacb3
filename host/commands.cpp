#include "commands.h"

namespace dw {

const std::vector<Command>& commands() {
  static const std::vector<Command> kCommands = {};
  return kCommands;
}

}  // namespace dw
