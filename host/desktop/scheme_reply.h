// One answer to a request of the `app` scheme, and how it is sent.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>
#include <variant>

namespace dw {

struct SchemeReply {
  int status = 200;
  std::string_view contentType;
  // Made for this request (App's replies), or borrowed from the embedded
  // assets, which live for the whole run and are sent without a copy.
  std::variant<std::string, std::string_view> body;
};

SchemeReply notFound();

// Finishes `request` with `reply`, with the headers every response carries:
// Content-Type, `Cache-Control: no-store`, and for HTML the content-security
// policy. Main thread only.
void finishRequest(WebKitURISchemeRequest* request, SchemeReply reply);

}  // namespace dw
