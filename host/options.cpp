/*
 * Takes the command line apart by removing each recognised piece from one vector, so later steps
 * see only what the earlier ones left.
 */
#include "options.h"

#include <algorithm>

#include "store/data_dirs.h"

namespace dw {

// A name that comes last, with no value after it, is no match and stays in `args`. One call takes
// one occurrence, so a repeat is left behind.
bool takeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name && i + 1 < args.size()) {
      value = args[i + 1];
      args.erase(args.begin() + i, args.begin() + i + 2);
      return true;
    }
    if (args[i].rfind(name + "=", 0) == 0) {
      value = args[i].substr(name.size() + 1);
      args.erase(args.begin() + i);
      return true;
    }
  }
  return false;
}

bool takeFlag(std::vector<std::string>& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

Options parseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string value;
  o.dataDir =
      takeOption(args, "--data-dir", value) ? std::filesystem::path(value) : defaultDataDir();
  o.configDir =
      takeOption(args, "--config-dir", value) ? std::filesystem::path(value) : defaultConfigDir();
  // With both folder options gone, `--data-dir /d serve --port 1` has `serve` in front and keeps
  // `--port 1` in `args`.
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    o.command = args[0];
    args.erase(args.begin());
  }
  o.args = std::move(args);
  return o;
}

}  // namespace dw
