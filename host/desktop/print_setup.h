// How the window's engine prints Dockwell's pages: on A4 sheets without
// margins (WebKitGTK ignores the page's CSS page size), so each A4 page of
// the page fills one sheet. Main thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace dw {

// A4, portrait, no margins. The caller owns it.
GtkPageSetup* a4WithoutMargins();

// Sets `operation` to GTK's "Print to File" printer, writing PDF to `file`.
void printToFileSettings(WebKitPrintOperation* operation, const std::string& file);

// Prints what `view` shows, without a dialog, as PDF to `file`; `done` is
// told once, whether it was written.
void printViewToFile(WebKitWebView* view, const std::string& file, std::function<void(bool)> done);

}  // namespace dw
