#include "window.h"

#include <string>

#include "app/assets.h"
#include "identity.h"

namespace dw {

namespace {

// The page's own icon, drawn at a size window managers and docks use; no icon
// when the page has none or it cannot be read.
GdkPixbuf* appIcon() {
  const Asset* svg = findAsset("/favicon.svg");
  if (!svg) return nullptr;
  GInputStream* stream =
      g_memory_input_stream_new_from_data(svg->body.data(), svg->body.size(), nullptr);
  GdkPixbuf* icon = gdk_pixbuf_new_from_stream_at_scale(stream, 256, 256, TRUE, nullptr, nullptr);
  g_object_unref(stream);
  return icon;
}

// The window's own background, which shows before the web view first draws.
void paintFirstScreenColour(GtkWidget* window) {
  GtkCssProvider* css = gtk_css_provider_new();
  gchar* colour = gdk_rgba_to_string(&kFirstScreenColour);
  std::string rule = std::string("window { background-color: ") + colour + "; }";
  g_free(colour);
  gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

}  // namespace

GtkWidget* makeWindow(GtkWidget* view) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(window);
  gtk_window_set_title(w, "Dockwell");
  gtk_window_set_default_size(w, 1280, 820);
  GdkGeometry min{};
  min.min_width = 900;
  min.min_height = 600;
  gtk_window_set_geometry_hints(w, nullptr, &min, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  paintFirstScreenColour(window);
  // Installed, the icon theme has the application's icon drawn for every
  // size; run from a build, the page's own icon stands in.
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), kApplicationId)) {
    gtk_window_set_icon_name(w, kApplicationId);
  } else if (GdkPixbuf* icon = appIcon()) {
    gtk_window_set_icon(w, icon);
    g_object_unref(icon);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  return window;
}

}  // namespace dw
