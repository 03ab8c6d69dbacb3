// Where Dockwell keeps things by default: the data folder "Dockwell" in the
// user's Documents folder, and the installation's settings (the sign-in) in
// the user's config folder.
#pragma once

#include <filesystem>

namespace dw {

// $XDG_DOCUMENTS_DIR, else the DOCUMENTS entry of user-dirs.dirs, else
// ~/Documents; then "Dockwell" inside it.
std::filesystem::path defaultDataDir();

// $XDG_CONFIG_HOME/dockwell, else ~/.config/dockwell.
std::filesystem::path defaultConfigDir();

}  // namespace dw
