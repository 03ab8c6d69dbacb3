#include "single_instance.h"

#include "identity.h"

namespace dw {

SingleInstance::SingleInstance(bool unique) {
  if (!unique) return;
  app_ = gtk_application_new(kApplicationId, G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(app_, "activate", G_CALLBACK(onActivate), this);
  GApplication* app = G_APPLICATION(app_);
  if (!g_application_register(app, nullptr, nullptr)) {
    g_clear_object(&app_);
    return;
  }
  if (!g_application_get_is_remote(app)) return;
  // Running a remote application sends the running window this start's
  // activation (with its startup notification, so the desktop lets it take
  // the focus) and waits until the message has left.
  g_application_run(app, 0, nullptr);
  handedOver_ = true;
}

SingleInstance::~SingleInstance() {
  if (window_)
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  if (!app_) return;
  // GLib gives up the name on the bus only at the end of g_application_run;
  // with the window gone, it returns at once.
  if (!handedOver_) g_application_run(G_APPLICATION(app_), 0, nullptr);
  g_object_unref(app_);
}

void SingleInstance::present(GtkWindow* window) {
  if (!app_) return;
  gtk_application_add_window(app_, window);
  window_ = window;
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window_));
}

// A window being closed stays closed.
void SingleInstance::onActivate(GApplication*, SingleInstance* self) {
  if (self->window_ && gtk_widget_get_visible(GTK_WIDGET(self->window_)))
    gtk_window_present(self->window_);
}

}  // namespace dw
