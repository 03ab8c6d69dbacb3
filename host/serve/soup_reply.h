// Sending an HttpResponse over libsoup. Every response carries
// `Cache-Control: no-store`, `X-Content-Type-Options: nosniff` and
// `Connection: close` (each connection carries one request; see
// connection_guard.h); pages also carry the content-security policy.
#pragma once

#include <libsoup/soup.h>

#include <string>
#include <utility>
#include <vector>

#include "app/router.h"

namespace dw {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Sets `reply` as the response of `msg`, which libsoup then sends.
void setReply(SoupServerMessage* msg, HttpResponse reply, const Headers& extra = {});

// Answers `msg` and closes its connection without reading the body the
// client may be sending (beyond a few megabytes dropped, so that the client
// sees the answer): a refusal costs nothing however much it sends.
// `socket` is the connection's; none when it has been cut already.
void answerAndClose(SoupServerMessage* msg, GSocket* socket, const HttpResponse& reply,
                    const Headers& extra = {});

}  // namespace dw
