/*
 * Turns a Router reply into a WebKit response: the body, from memory or from a file, becomes an
 * input stream, with status, type and headers set beside it. finishRequest() picks the source,
 * hands the response over and then reports through `reply.sent`. WebKit may read the stream after
 * finishRequest() has returned, so the stream must not depend on the reply still existing.
 */
#include "scheme_reply.h"

#include "app/assets.h"

namespace dw {

namespace {

GInputStream* streamOf(std::variant<std::string, std::string_view>& body) {
  // Borrowed bytes are not copied and have no free function, so they must outlive the stream.
  if (auto* borrowed = std::get_if<std::string_view>(&body))
    return g_memory_input_stream_new_from_data(borrowed->data(), borrowed->size(), nullptr);
  // Moved to the heap before its address is taken: a short string keeps its characters inside the
  // object, so a pointer into the old one would not do. The GBytes deletes it when the last
  // reference goes.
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

// The response takes over the returned headers, so finishRequest() does not free them.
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

// A file's content as a stream read as the web view takes it, or nothing
// when it cannot be opened.
GInputStream* fileStream(const std::filesystem::path& path, gint64& size) {
  GFile* file = g_file_new_for_path(path.c_str());
  GFileInputStream* stream = g_file_read(file, nullptr, nullptr);
  GFileInfo* info = stream ? g_file_input_stream_query_info(stream, G_FILE_ATTRIBUTE_STANDARD_SIZE,
                                                            nullptr, nullptr)
                           : nullptr;
  g_object_unref(file);
  // Null if either the open or the size query failed; only in the second case is there a stream to
  // release.
  if (!info) {
    if (stream) g_object_unref(stream);
    return nullptr;
  }
  size = g_file_info_get_size(info);
  g_object_unref(info);
  return G_INPUT_STREAM(stream);
}

}  // namespace

void finishRequest(WebKitURISchemeRequest* request, HttpResponse reply) {
  gint64 size = 0;
  GInputStream* stream = reply.file.empty() ? nullptr : fileStream(reply.file, size);
  // The new reply brings its own status and body, which the next step streams from memory.
  if (!reply.file.empty() && !stream) reply = HttpResponse::notFound();
  if (!stream) {
    // Measured before streamOf(), which moves the string out of the body.
    size = static_cast<gint64>(sizeOf(reply.body));
    stream = streamOf(reply.body);
  }
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_status(response, reply.status, nullptr);
  std::string type(reply.contentType);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headersFor(reply));
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  // The web view has the whole body in hand, or the stream that gives it.
  if (reply.sent) reply.sent(reply.status == 200);
}

}  // namespace dw
