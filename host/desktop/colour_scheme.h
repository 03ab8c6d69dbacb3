// The window follows the desktop's light or dark preference.
#pragma once

namespace dw {

// GNOME keeps the preference in org.gnome.desktop.interface color-scheme,
// which GTK 3 (and so the web view's prefers-color-scheme) does not read by
// itself. Applies it now and whenever it changes; does nothing where the
// setting does not exist.
void followDesktopColourScheme();

}  // namespace dw
