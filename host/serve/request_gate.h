// RequestGate: what `dockwell serve` asks of every request once its headers
// have arrived, before any of its body is read:
//   - the Host is this server's own (127.0.0.1:<port> or localhost:<port>), so
//     a web page elsewhere cannot reach it through a name it rebinds;
//   - the run's secret token comes as the cookie `dw_<port>` (in the printed
//     address it comes once as ?token=, and is answered with the cookie and
//     a redirect that takes it out of the address bar);
//   - a request that changes something (any method but GET) comes from this
//     server's own page: an `Origin` or `Sec-Fetch-Site` showing another
//     site is refused, and its body must be of the type its route declares
//     (application/json for /rpc), which a page elsewhere cannot send
//     without asking first.
#pragma once

#include <libsoup/soup.h>

#include <optional>
#include <string>

#include "app/router.h"
#include "serve/soup_reply.h"

namespace dw {

// An answer given before the request goes on: a refusal, or the redirect
// that turns the token into a cookie.
struct EarlyAnswer {
  HttpResponse reply;
  Headers headers;
};

class RequestGate {
 public:
  RequestGate(int port, std::string token);

  std::optional<EarlyAnswer> check(SoupServerMessage* msg, GHashTable* query,
                                   const Route* route) const;

  // The value of the cookie `name` in the request, or "".
  static std::string cookie(SoupServerMessage* msg, const std::string& name);
  // The name of the session cookie.
  const std::string& sessionCookie() const { return sessionCookie_; }

 private:
  std::optional<EarlyAnswer> checkSender(SoupServerMessage* msg, const Route* route) const;

  std::string token_;
  std::string tokenCookie_, sessionCookie_;
  std::string hosts_[2], origins_[2];
};

}  // namespace dw
