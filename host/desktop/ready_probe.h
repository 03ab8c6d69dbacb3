// For the start-up benchmark (bench/window_start.sh). When the environment
// variable DOCKWELL_READY_PROBE holds a CSS selector, then once the page has
// loaded, waits until its fonts are ready, that element is shown and a frame
// has been painted with it, prints "ready-at-us <microseconds since the
// epoch>" on standard output and calls `done`. Does nothing when the variable
// is not set.
#pragma once

#include <webkit2/webkit2.h>

namespace dw {

void watchForReadyProbe(WebKitWebView* view, void (*done)());

}  // namespace dw
