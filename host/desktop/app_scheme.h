// AppScheme: carries the page's requests to the Router through the `app` URI
// scheme, in-process, with no network. The Router is reached on worker
// threads (App may wait for its core thread) and the request is finished on
// the main loop. Every response carries its Content-Type and `Cache-Control:
// no-store`; pages also carry the content-security policy.
#pragma once

#include <webkit2/webkit2.h>

#include "app/router.h"

namespace dw {

inline constexpr const char* kPageUri = "app://localhost/index.html";

class AppScheme {
 public:
  explicit AppScheme(const Router& router);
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
  GThreadPool* workers_;
};

}  // namespace dw
