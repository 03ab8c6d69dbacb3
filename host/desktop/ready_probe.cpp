/*
 * Chains callbacks from the load signal, through a script run in the page, to the report of the
 * time. `done` is the only state, handed along as each callback's user data.
 */
#include "ready_probe.h"

#include <cstdio>
#include <cstdlib>

namespace dw {

namespace {

// Once the page's fonts are in, each animation frame checks for the element;
// the callback of the frame after the one that drew it runs once that frame
// has been painted.
constexpr const char* kWaitShown = R"(
  await document.fonts.ready;
  return new Promise(resolve => {
    const shown = () => {
      const e = document.querySelector(selector);
      return e && e.getClientRects().length > 0;
    };
    const check = () => requestAnimationFrame(() =>
        shown() ? requestAnimationFrame(() => resolve(true)) : check());
    check();
  });)";

void onShown(GObject* view, GAsyncResult* result, gpointer done) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) {
    printf("ready-at-us %lld\n", static_cast<long long>(g_get_real_time()));
    // Into a pipe, standard output is block-buffered: unflushed, the line could reach its reader
    // late.
    fflush(stdout);
    g_object_unref(value);
  } else {
    fprintf(stderr, "dockwell: ready probe failed: %s\n", error->message);
    g_error_free(error);
  }
  // Runs after a failed script too, but an element that never shows keeps the script checking,
  // with no time limit.
  reinterpret_cast<void (*)()>(done)();
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer done) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // One report per watch: a later load finds no handler.
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(onLoadChanged), done);
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  // Becomes the script's variable `selector`, so quotes in it need no escaping.
  g_variant_dict_insert(&args, "selector", "s", getenv("DOCKWELL_READY_PROBE"));
  webkit_web_view_call_async_javascript_function(view, kWaitShown, -1, g_variant_dict_end(&args),
                                                 nullptr, nullptr, nullptr, onShown, done);
}

}  // namespace

// Call before the load finishes, or its signal is missed.
void watchForReadyProbe(WebKitWebView* view, void (*done)()) {
  if (!getenv("DOCKWELL_READY_PROBE")) return;
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged),
                   reinterpret_cast<gpointer>(done));
}

}  // namespace dw
