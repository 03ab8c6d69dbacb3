// PageEvents: delivers the events App pushes (JSON text, from any thread) to
// the page in the web view, as `window.dockwell.event(<json>)`. Events that
// arrive while no page is loaded wait and are delivered, in order, once the
// page has finished loading, so a notice raised during start-up or a reload
// is not lost.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "app/app.h"

namespace dw {

class PageEvents {
 public:
  PageEvents() = default;
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  // The callback to give App. It only queues work for the main loop, so it
  // may be called from any thread. PageEvents must outlive App.
  App::Push pusher();

  // Main thread: from now on events go to `view` (held weakly).
  void attach(WebKitWebView* view);
  ~PageEvents();

 private:
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, PageEvents* self);
  void deliver(const std::string& eventJson);  // main thread

  GWeakRef view_{};
  bool pageReady_ = false;
  std::vector<std::string> waiting_;
};

}  // namespace dw
