// AppScheme: serves the page through the `app` URI scheme, in-process, with
// no network:
//   GET  /<file>       the page's files, from the assets embedded in the program
//   POST /rpc          the request's JSON to App, whose JSON reply is the answer
//   GET  /dropped      the files of the last drop on the window, as JSON
//                      [{"name": "writ.pdf", "size": 48213}, ...] (see dropped_files.h)
//   GET  /dropped/<n>  the bytes of the n-th of them
// Anything else is 404. App and the disk are reached on worker threads (App
// may wait for its core thread) and the request is finished on the main
// loop. Every response carries its Content-Type and `Cache-Control:
// no-store`; HTML also carries the content-security policy.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>

#include "dropped_files.h"
#include "scheme_reply.h"
#include "ui/app.h"

namespace dw {

inline constexpr const char* kPageUri = "app://localhost/index.html";

class AppScheme {
 public:
  AppScheme(App& app, const DroppedFiles& dropped);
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
  // Runs `answer` on a worker and finishes `request` with it on the main loop.
  void answerLater(WebKitURISchemeRequest* request, std::function<SchemeReply()> answer);

  App& app_;
  const DroppedFiles& dropped_;
  GThreadPool* workers_;
};

}  // namespace dw
