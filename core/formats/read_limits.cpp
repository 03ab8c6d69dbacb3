/*
 * Builds the error statuses the readers share, so that a file refused for the same reason gets the
 * same wording everywhere. Callers pass `why` as a clause without its full stop, because the full
 * stop is added here.
 */
#include "formats/read_limits.h"

#include <string>

namespace dw {

Status unreadable(std::string_view file, std::string_view why) {
  return Status::error(std::string(file) + " could not be read: " + std::string(why) + ".");
}

Status tooManyRows(std::string_view file, std::string_view why) {
  return Status::error(std::string(file) +
                       " has more rows than Dockwell can read: " + std::string(why) + ".");
}

Status tooLong(std::string_view file, std::string_view why) {
  return Status::error(std::string(file) +
                       " is longer than Dockwell can read: " + std::string(why) + ".");
}

Status passwordProtected(std::string_view file) {
  return Status::error(std::string(file) +
                       " is password-protected. Remove the password, save it and upload it again.");
}

}  // namespace dw
