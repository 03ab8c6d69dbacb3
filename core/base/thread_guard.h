// Work run on a thread of its own is guarded: an exception thrown by it
// (memory exhausted, a fault inside a library) would otherwise end the
// program with the user's changes unsaved. `guarded` runs the work and
// answers the exception's message, or nothing when the work ran to its end.
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace dw {

template <class F>
std::optional<std::string> guarded(F&& work) {
  try {
    work();
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return std::string("an unexpected fault");
  }
}

}  // namespace dw
