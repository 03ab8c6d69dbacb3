// Sending the Router's answer to a request of the `app` scheme.
#pragma once

#include <webkit2/webkit2.h>

#include "app/router.h"

namespace dw {

// Finishes `request` with `reply`, with the headers every response carries:
// Content-Type, `Cache-Control: no-store`, and for pages the
// content-security policy. Main thread only.
void finishRequest(WebKitURISchemeRequest* request, HttpResponse reply);

}  // namespace dw
