// Who the program is, as the desktop knows it: the application's identifier
// (which desktop files and window managers match), its display name and its
// version. The version comes from the build (the project's VERSION).
#pragma once

namespace dw {

inline constexpr const char* kApplicationId = "com.tessavant.dockwell";
inline constexpr const char* kApplicationName = "Dockwell";
inline constexpr const char* kVersion = DW_VERSION;
inline constexpr int kVersionParts[3] = {DW_VERSION_MAJOR, DW_VERSION_MINOR, DW_VERSION_PATCH};

}  // namespace dw
