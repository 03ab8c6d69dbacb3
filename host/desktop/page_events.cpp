#include "page_events.h"

#include <utility>

namespace dw {

namespace {

struct Pending {
  PageEvents* events;
  std::string json;
};

}  // namespace

App::Push PageEvents::pusher() {
  // The window holds one page, the one session's: every event is its.
  return [this](const std::string&, const std::string& eventJson) {
    // g_idle_add always defers to the main loop; g_main_context_invoke would
    // run the callback on the calling thread whenever the main loop is not
    // running, and GTK must only be touched from the main thread.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
          auto* p = static_cast<Pending*>(data);
          p->events->deliver(p->json);
          return G_SOURCE_REMOVE;
        },
        new Pending{this, eventJson}, [](gpointer data) { delete static_cast<Pending*>(data); });
  };
}

void PageEvents::attach(WebKitWebView* view) {
  g_weak_ref_set(&view_, view);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
}

PageEvents::~PageEvents() {
  g_weak_ref_clear(&view_);
}

void PageEvents::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, PageEvents* self) {
  if (event == WEBKIT_LOAD_STARTED) self->pageReady_ = false;
  if (event != WEBKIT_LOAD_FINISHED) return;
  self->pageReady_ = true;
  for (const auto& json : std::exchange(self->waiting_, {})) self->deliver(json);
}

void PageEvents::deliver(const std::string& eventJson) {
  if (!pageReady_) {
    waiting_.push_back(eventJson);
    return;
  }
  auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&view_));
  if (!view) return;
  // JSON text is a JavaScript expression, so it is passed as the argument.
  std::string script = "window.dockwell && window.dockwell.event(" + eventJson + ")";
  webkit_web_view_evaluate_javascript(view, script.c_str(), script.size(), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  g_object_unref(view);
}

}  // namespace dw
