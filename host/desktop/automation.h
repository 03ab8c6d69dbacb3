// Lets WebKitWebDriver drive the real window (`dockwell --automation`): the
// context accepts automation, and a driver's session is told who we are and
// given our one web view as its browsing context. The view must have been
// made with automation on (makeWebView).
#pragma once

#include <webkit2/webkit2.h>

namespace dw {

void allowAutomation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace dw
