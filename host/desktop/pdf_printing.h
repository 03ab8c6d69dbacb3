// Printing a PDF file Dockwell made (the bundle) through GTK: each page is
// drawn by poppler onto the printer's own surface at its resolution, on A4
// sheets without margins, so the original pages of its documents print as
// sharp as the printer can make them. Main thread only.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace dw {

// Prints `pdf`: through the system print dialog over `parent`, or, given
// `toFile`, written there as PDF without a dialog (automated runs). `done`
// is told, on the main thread, whether it went to the printer (false when it
// failed; a dialog cancelled counts as done).
void printPdf(GtkWindow* parent, std::string pdf, const std::string& toFile,
              std::function<void(bool)> done);

}  // namespace dw
