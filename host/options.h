// The command line: a command word (none for the desktop window) and the
// options every command takes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dw {

struct Options {
  std::string command;  // "", "serve", "set-login", "inspect"
  std::filesystem::path dataDir;
  std::filesystem::path configDir;
  std::vector<std::string> args;  // everything else, in order
  std::string error;              // set when the command line is wrong
};

Options parseOptions(int argc, char** argv);

// Takes "--name VALUE" out of `args`; returns whether it was there.
bool takeOption(std::vector<std::string>& args, const std::string& name, std::string& value);
bool takeFlag(std::vector<std::string>& args, const std::string& name);

}  // namespace dw
