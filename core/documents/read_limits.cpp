/*
 * Words a read failure as one sentence; `why` comes without its full stop.
 */
#include "documents/read_limits.h"

#include <string>

namespace dw {

Status unreadable(std::string_view file, std::string_view why) {
  return Status::error(std::string(file) + " could not be read: " + std::string(why) + ".");
}

}  // namespace dw
