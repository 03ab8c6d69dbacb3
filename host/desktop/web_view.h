// The web view that shows the page. It stays on the page: navigation away
// from app://localhost (a link, a script, a file dropped outside the page's
// drop zones), new windows and downloads are refused, and the context menu
// offers no items that would do them, so nothing leaves the program and no
// file is written behind the data folder's back.
#pragma once

#include <webkit2/webkit2.h>

namespace dw {

// `automation`: the view may be driven by WebDriver (see automation.h).
WebKitWebView* makeWebView(WebKitWebContext* context, bool automation);

}  // namespace dw
