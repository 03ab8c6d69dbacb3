/*
 * Decides from the headers alone whether a request goes on: nullopt lets it pass, an EarlyAnswer
 * ends it. The checks run from Host to token to body length, and methods other than GET then go
 * through the sender and body type checks. The object is not changed after construction, so one
 * gate serves every request on its port.
 */
#include "serve/request_gate.h"

#include <openssl/crypto.h>

#include <string_view>

namespace dw {

namespace {

// The time CRYPTO_memcmp takes does not show where two values differ. The sizes are compared first
// because it reads a.size() bytes from both.
bool sameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string header(SoupServerMessage* msg, const char* name) {
  const char* value =
      soup_message_headers_get_one(soup_server_message_get_request_headers(msg), name);
  return value ? value : "";
}

EarlyAnswer refusal(int status, std::string_view message) {
  return {{status, "text/plain; charset=utf-8", std::string(message)}, {}};
}

}  // namespace

// Members are built in the order they are declared, so tokenCookie_ must stay before
// sessionCookie_, and hosts_ before origins_. Port 8080 gives dw_8080 and dw_8080_session;
// browsers share cookies between ports, so the number keeps two servers apart.
RequestGate::RequestGate(int port, std::string token)
    : token_(std::move(token)),
      tokenCookie_("dw_" + std::to_string(port)),
      sessionCookie_(tokenCookie_ + "_session"),
      hosts_{"127.0.0.1:" + std::to_string(port), "localhost:" + std::to_string(port)},
      origins_{"http://" + hosts_[0], "http://" + hosts_[1]} {}

std::string RequestGate::cookie(SoupServerMessage* msg, const std::string& name) {
  std::string all = header(msg, "Cookie");
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find(';', at);
    if (end == std::string::npos) end = all.size();
    std::string_view part(all.data() + at, end - at);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    // The '=' must follow the name directly, or a search for dw_8080 would also match
    // dw_8080_session.
    if (part.size() > name.size() && part.starts_with(name) && part[name.size()] == '=')
      return std::string(part.substr(name.size() + 1));
    at = end + 1;
  }
  return "";
}

std::optional<EarlyAnswer> RequestGate::check(SoupServerMessage* msg, GHashTable* query,
                                              const Route* route) const {
  std::string host = header(msg, "Host");
  if (host != hosts_[0] && host != hosts_[1]) return refusal(403, "Forbidden");
  const char* token =
      query ? static_cast<const char*>(g_hash_table_lookup(query, "token")) : nullptr;
  // This comes before the cookie check because a first visit has no cookie yet. A wrong token is
  // not refused here; the cookie then decides. Comparing method pointers works because libsoup
  // interns method names.
  if (token && sameSecret(token, token_) &&
      soup_server_message_get_method(msg) == SOUP_METHOD_GET) {
    EarlyAnswer redirect{{302, "text/plain; charset=utf-8", std::string()}, {{"Location", "/"}}};
    redirect.headers.emplace_back(
        "Set-Cookie", tokenCookie_ + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict");
    return redirect;
  }
  if (!sameSecret(cookie(msg, tokenCookie_), token_))
    return refusal(403, "Open Dockwell with the address that `dockwell serve` printed.");
  // A body's length is known before any of it is read, or it is not read.
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
  if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CHUNKED)
    return refusal(411, "Dockwell takes a body only when its length is given first.");
  if (soup_server_message_get_method(msg) != SOUP_METHOD_GET) return checkSender(msg, route);
  return std::nullopt;
}

std::optional<EarlyAnswer> RequestGate::checkSender(SoupServerMessage* msg,
                                                    const Route* route) const {
  std::string origin = header(msg, "Origin");
  std::string site = header(msg, "Sec-Fetch-Site");
  // A header that is absent passes, so a client that sends neither is held only to the token
  // cookie and the body type.
  if ((!origin.empty() && origin != origins_[0] && origin != origins_[1]) ||
      (!site.empty() && site != "same-origin"))
    return refusal(403, "Dockwell takes changes only from its own page.");
  if (!route || route->bodyType.empty()) return std::nullopt;
  // libsoup leaves out the parameters, so "application/json; charset=utf-8" compares as
  // "application/json".
  const char* type =
      soup_message_headers_get_content_type(soup_server_message_get_request_headers(msg), nullptr);
  if (!type || g_ascii_strcasecmp(type, std::string(route->bodyType).c_str()) != 0)
    return refusal(415, "Dockwell takes only " + std::string(route->bodyType) + " here.");
  return std::nullopt;
}

}  // namespace dw
