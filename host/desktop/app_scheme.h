// AppScheme: carries the page's requests to the Router through the `app` URI
// scheme, in-process, with no network. The Router is reached on worker
// threads (App may wait for its core thread) and the request is finished on
// the main loop. Every response carries its Content-Type and `Cache-Control:
// no-store`; pages also carry the content-security policy. The window is one
// page, so every request names the one session it is given.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

#include "app/router.h"

namespace dw {

inline constexpr const char* kPageUri = "app://localhost/index.html";

class AppScheme {
 public:
  // Bodies that go to files go to the temporary area of `files`.
  AppScheme(const Router& router, std::string session, FileLayer& files);
  ~AppScheme();  // calls close()
  AppScheme(const AppScheme&) = delete;
  AppScheme& operator=(const AppScheme&) = delete;

  void registerOn(WebKitWebContext* context);

  // Refuses new requests and waits for those still being answered; their
  // answers are then queued on the main loop.
  void close();

 private:
  static void onRequest(WebKitURISchemeRequest* request, gpointer self);
  static void answerOnWorker(gpointer job, gpointer);
  const Router& router_;
  const std::string session_;
  FileLayer& files_;
  GThreadPool* workers_;
};

}  // namespace dw
