#include "scheme_reply.h"

#include "app/assets.h"

namespace dw {

namespace {

GInputStream* streamOf(std::variant<std::string, std::string_view>& body) {
  if (auto* borrowed = std::get_if<std::string_view>(&body))
    return g_memory_input_stream_new_from_data(borrowed->data(), borrowed->size(), nullptr);
  auto* owned = new std::string(std::move(std::get<std::string>(body)));
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  return stream;
}

size_t sizeOf(const std::variant<std::string, std::string_view>& body) {
  return std::visit([](const auto& b) { return b.size(); }, body);
}

SoupMessageHeaders* headersFor(const HttpResponse& reply) {
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  std::string type(reply.contentType);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  if (reply.page) {
    std::string policy(contentSecurityPolicy());
    soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  }
  return headers;
}

}  // namespace

void finishRequest(WebKitURISchemeRequest* request, HttpResponse reply) {
  gint64 size = static_cast<gint64>(sizeOf(reply.body));
  GInputStream* stream = streamOf(reply.body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, reply.status, nullptr);
  std::string type(reply.contentType);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headersFor(reply));
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace dw
