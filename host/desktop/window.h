// The main window: titled "Dockwell", 1280 × 820, at least 900 × 600,
// centred, resizable, with the application icon, holding the web view.
#pragma once

#include <gtk/gtk.h>

namespace dw {

GtkWidget* makeWindow(GtkWidget* view);

}  // namespace dw
