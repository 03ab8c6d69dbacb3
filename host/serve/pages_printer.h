// POST /print-pdf/<token> for `dockwell serve` on a computer with a display:
// the bundle pages the browser laid out (their HTML, the body) are printed
// as PDF to the data folder's tmp/print-<token>.pdf by the window's engine,
// in a process of its own (`dockwell print-pages`), and the answer comes
// once the file is written. The bundle PDF is made from it, as in the
// window. Without a display there is no such route, and the page says the
// PDF is made from the Dockwell window.
#pragma once

#include <filesystem>

#include "app/router.h"

namespace dw {

// Whether this computer has a display the window's engine can use.
bool hasDisplay();

void addPagesPrinter(Router& router, const std::filesystem::path& dataDir);

}  // namespace dw
