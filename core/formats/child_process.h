// Running a piece of work in a child process, for libraries that may crash or
// corrupt memory on a hostile file: the program survives whatever the child
// does, and a child that hangs is killed.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace dw {

// Forks, runs `work` in the child and returns the bytes it produced; nothing
// when the child crashed, failed or took longer than `timeoutMs`. The child
// ends with _exit, so it runs no destructors of the parent's objects.
std::optional<std::string> runInChild(const std::function<std::string()>& work, int timeoutMs);

}  // namespace dw
