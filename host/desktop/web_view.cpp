#include "web_view.h"

#include <algorithm>
#include <string_view>

#include "identity.h"
#include "window.h"

namespace dw {

namespace {

// The page's own origin, and the empty documents frames start with.
bool staysOnPage(std::string_view uri) {
  return uri.starts_with("app://localhost/") || uri == "about:blank" || uri == "about:srcdoc";
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // A response the view cannot show would become a download.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
  } else if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (staysOnPage(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))))
      return FALSE;
  }
  // Reached by unsupported responses, by navigations off the page and, having no branch above, by
  // every new-window request, even one for the page's own origin.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Connected to the context, not the view, so it hears of downloads however they were started.
void onDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
  webkit_download_cancel(download);
}

// Stock items that would move or reload the view, open another one, or save a file without the
// host's own dialog.
constexpr WebKitContextMenuAction kLeavingActions[] = {
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
    WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
    WEBKIT_CONTEXT_MENU_ACTION_STOP,
    WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,
};

// Keeps the editing and spelling items; no menu at all when nothing is left.
gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                       gpointer) {
  bool anyLeft = false;
  // A copy, because removing an item changes the menu's own list during the walk. Only the list
  // nodes are copied, so freeing them leaves the items alone.
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* i = items; i; i = i->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(i->data);
    auto action = webkit_context_menu_item_get_stock_action(item);
    // Separators do not count as something left: a menu of Back, a separator and Reload ends with
    // the separator alone, `anyLeft` stays false, and the TRUE returned below suppresses the menu.
    if (std::ranges::find(kLeavingActions, action) != std::end(kLeavingActions))
      webkit_context_menu_remove(menu, item);
    else if (!webkit_context_menu_item_is_separator(item))
      anyLeft = true;
  }
  g_list_free(items);
  return !anyLeft;
}

}  // namespace

WebKitWebView* makeWebView(WebKitWebContext* context, bool automation) {
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "is-controlled-by-automation", automation, nullptr));
  // The page's first screen is the sign-in's, until which the view would
  // show white.
  webkit_web_view_set_background_color(view, &kFirstScreenColour);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Painted without GL: the page gains nothing from it, and making its
  // context and shaders was a sixth of every start (a second on the first).
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_user_agent_with_application_details(settings, kApplicationName, kVersion);
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), nullptr);
  g_signal_connect(context, "download-started", G_CALLBACK(onDownload), nullptr);
  return view;
}

}  // namespace dw
