#include "serve/soup_reply.h"

#include <functional>
#include <string_view>
#include <variant>

#include "app/assets.h"

namespace dw {

namespace {

std::string_view bodyOf(const HttpResponse& reply) {
  return std::visit([](const auto& b) { return std::string_view(b); }, reply.body);
}

// Every header of `reply` but Content-Length, in the order they are sent.
Headers headersOf(const HttpResponse& reply, const Headers& extra) {
  Headers all{{"Content-Type", std::string(reply.contentType)},
              {"Cache-Control", "no-store"},
              {"X-Content-Type-Options", "nosniff"},
              {"Connection", "close"}};
  if (reply.page) all.emplace_back("Content-Security-Policy", contentSecurityPolicy());
  if (!reply.disposition.empty()) all.emplace_back("Content-Disposition", reply.disposition);
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

// A client still sending when its connection closes would lose the answer
// with it: the kernel resets a connection closed on data not yet read. So
// after answering, what the client sends is read and dropped for a moment,
// up to a limit, before the connection closes.
constexpr size_t kLingerBytes = 4 << 20;
constexpr guint kLingerSeconds = 1;

struct Linger {
  GIOStream* stream;  // libsoup's wrapper of the connection
  GSocket* socket;
  size_t dropped = 0;
};

gboolean dropWhatComes(GSocket* socket, GIOCondition, gpointer data) {
  auto* linger = static_cast<Linger*>(data);
  char buffer[64 * 1024];
  GError* error = nullptr;
  gssize n;
  while ((n = g_socket_receive_with_blocking(socket, buffer, sizeof buffer, FALSE, nullptr,
                                             &error)) > 0) {
    linger->dropped += static_cast<size_t>(n);
    if (linger->dropped > kLingerBytes) return G_SOURCE_REMOVE;
  }
  // Nothing more for now; anything else (the end, the time-out, an error)
  // ends the wait.
  bool later = n < 0 && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
  g_clear_error(&error);
  return later ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void closeAfterLinger(GIOStream* stream, GSocket* socket) {
  g_socket_shutdown(socket, FALSE, TRUE, nullptr);
  // A client that sends nothing more is given up after the time-out.
  g_socket_set_timeout(socket, kLingerSeconds);
  GSource* source = g_socket_create_source(socket, G_IO_IN, nullptr);
  auto* linger = new Linger{stream, G_SOCKET(g_object_ref(socket))};
  g_source_set_callback(source, G_SOURCE_FUNC(dropWhatComes), linger, [](gpointer p) {
    auto* linger = static_cast<Linger*>(p);
    // Closing the wrapper leaves the socket open.
    g_socket_close(linger->socket, nullptr);
    g_io_stream_close(linger->stream, nullptr, nullptr);
    g_object_unref(linger->socket);
    g_object_unref(linger->stream);
    delete linger;
  });
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

// Tells `sent` whether the whole body went out, once the exchange is over.
void watchSending(SoupServerMessage* msg, std::function<void(bool)> sent) {
  struct Watch {
    std::function<void(bool)> sent;
    bool wrote = false;
  };
  auto* watch = new Watch{std::move(sent)};
  g_signal_connect(msg, "wrote-body",
                   G_CALLBACK(+[](SoupServerMessage*, Watch* w) { w->wrote = true; }), watch);
  g_signal_connect_data(
      msg, "finished", G_CALLBACK(+[](SoupServerMessage*, Watch* w) { w->sent(w->wrote); }), watch,
      [](gpointer p, GClosure*) { delete static_cast<Watch*>(p); }, static_cast<GConnectFlags>(0));
}

}  // namespace

void setReply(SoupServerMessage* msg, HttpResponse reply, const Headers& extra) {
  // A file is mapped rather than read: a backup may be larger than memory.
  GMappedFile* mapped =
      reply.file.empty() ? nullptr : g_mapped_file_new(reply.file.c_str(), FALSE, nullptr);
  if (!reply.file.empty() && !mapped) {
    if (reply.sent) reply.sent(false);
    reply = HttpResponse::notFound();
  }
  if (reply.sent) watchSending(msg, std::move(reply.sent));
  soup_server_message_set_status(msg, reply.status, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  for (const auto& [name, value] : headersOf(reply, extra))
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  if (mapped) {
    GBytes* bytes = g_mapped_file_get_bytes(mapped);
    g_mapped_file_unref(mapped);
    soup_message_headers_set_content_length(headers, static_cast<goffset>(g_bytes_get_size(bytes)));
    soup_message_body_append_bytes(body, bytes);
    g_bytes_unref(bytes);
    return;
  }
  soup_message_headers_set_content_length(headers, static_cast<goffset>(bodyOf(reply).size()));
  if (auto* borrowed = std::get_if<std::string_view>(&reply.body)) {
    // The page's files live for the whole run.
    soup_message_body_append(body, SOUP_MEMORY_STATIC, borrowed->data(), borrowed->size());
  } else {
    auto* owned = new std::string(std::move(std::get<std::string>(reply.body)));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        owned);
    soup_message_body_append_bytes(body, bytes);
    g_bytes_unref(bytes);
  }
}

void answerAndClose(SoupServerMessage* msg, GSocket* socket, const HttpResponse& reply,
                    const Headers& extra) {
  std::string_view body = bodyOf(reply);
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                     soup_status_get_phrase(static_cast<guint>(reply.status)) + "\r\n";
  for (const auto& [name, value] : headersOf(reply, extra)) text += name + ": " + value + "\r\n";
  text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  text += body;
  // Taken from libsoup, which would otherwise read the whole body first. A
  // fresh connection's send buffer takes a short answer at once.
  GIOStream* stream = soup_server_message_steal_connection(msg);
  if (!stream) return;
  if (!socket) {  // a connection the guard has already cut
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
    return;
  }
  auto* out = G_POLLABLE_OUTPUT_STREAM(g_io_stream_get_output_stream(stream));
  g_pollable_output_stream_write_nonblocking(out, text.data(), text.size(), nullptr, nullptr);
  closeAfterLinger(stream, socket);
}

}  // namespace dw
