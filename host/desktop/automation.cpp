/*
 * Chains two signals: "automation-started" on the context brings a session, which is given the
 * name and version, and "create-web-view" on that session is answered with the existing view.
 */
#include "automation.h"

#include "identity.h"

namespace dw {

namespace {

WebKitWebView* ourView(WebKitAutomationSession*, gpointer view) {
  return WEBKIT_WEB_VIEW(view);
}

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, kApplicationName);
  webkit_application_info_set_version(info, kVersionParts[0], kVersionParts[1], kVersionParts[2]);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(ourView), view);
}

}  // namespace

void allowAutomation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // The signal data holds no reference to the view, so the view must stay alive while sessions can
  // start.
  g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted), view);
}

}  // namespace dw
