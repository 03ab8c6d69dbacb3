// The commands of the dockwell program, each in a file of its own.
#pragma once

#include <string_view>
#include <vector>

#include "options.h"

namespace dw {

struct Command {
  std::string_view name;  // "" for the desktop window
  int (*run)(const Options&);
  // Runs until asked to stop, and takes the stop signals itself so that it
  // writes what is pending first (stop_signals.h).
  bool host = false;
};

const std::vector<Command>& commands();

int runDesktop(const Options& options);
int runInspect(const Options& options);
int runPrintPages(const Options& options);
int runServe(const Options& options);
int runSetLogin(const Options& options);

}  // namespace dw
