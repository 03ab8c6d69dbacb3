/*
 * Copies the desktop's setting into GTK's dark-theme property through `apply`, called once
 * directly and then by the change signal.
 */
#include "colour_scheme.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

namespace dw {

namespace {

void apply(GSettings* settings, const char*, gpointer) {
  gchar* scheme = g_settings_get_string(settings, "color-scheme");
  // "prefer-dark" alone gives TRUE; "default" and "prefer-light" both give FALSE.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
               g_strcmp0(scheme, "prefer-dark") == 0, nullptr);
  g_free(scheme);
}

}  // namespace

void followDesktopColourScheme() {
  // GSettings aborts the program on a schema or key that is not installed, so both are looked up
  // before g_settings_new.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return;
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
  if (!schema) return;
  bool known = g_settings_schema_has_key(schema, "color-scheme");
  g_settings_schema_unref(schema);
  if (!known) return;
  // Kept for the whole run, so changes keep arriving.
  GSettings* settings = g_settings_new("org.gnome.desktop.interface");
  apply(settings, nullptr, nullptr);
  g_signal_connect(settings, "changed::color-scheme", G_CALLBACK(apply), nullptr);
}

}  // namespace dw
