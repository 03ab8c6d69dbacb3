// The main window: titled "Dockwell", 1280 × 820, at least 900 × 600,
// centred, resizable, with the application icon, holding the web view.
#pragma once

#include <gtk/gtk.h>

namespace dw {

// The background of the page's first screen (the sign-in, always dark). The
// window and the web view show it until the page paints, so the window does
// not flash light before it, whatever the desktop's preference.
inline constexpr GdkRGBA kFirstScreenColour = {0x0c / 255.0, 0x13 / 255.0, 0x16 / 255.0, 1.0};

GtkWidget* makeWindow(GtkWidget* view);

}  // namespace dw
