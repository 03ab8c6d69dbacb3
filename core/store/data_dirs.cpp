#include "store/data_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace dw {

namespace {

std::filesystem::path home() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return "/";
}

std::filesystem::path configHome() {
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) return c;
  return home() / ".config";
}

// The DOCUMENTS line of user-dirs.dirs, as xdg-user-dir reads it:
// XDG_DOCUMENTS_DIR="$HOME/Documents".
std::filesystem::path documentsFromUserDirs() {
  std::ifstream in(configHome() / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.empty() || value.back() != '"') continue;
    value.pop_back();
    if (value.rfind("$HOME", 0) == 0) return home().string() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

std::filesystem::path defaultDataDir() {
  std::filesystem::path docs;
  if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d) docs = d;
  if (docs.empty()) docs = documentsFromUserDirs();
  // xdg-user-dir answers $HOME itself when Documents is not configured;
  // Dockwell keeps its folder under ~/Documents in that case too.
  if (docs.empty() || docs == home()) docs = home() / "Documents";
  return docs / "Dockwell";
}

std::filesystem::path defaultConfigDir() {
  return configHome() / "dockwell";
}

}  // namespace dw
