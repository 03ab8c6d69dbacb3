// dockwell print-pages PAGES OUT: prints pages a browser laid out (the
// bundle preview's, as HTML: PAGES) as PDF to OUT with the window's engine,
// for `dockwell serve`, whose browser cannot print to a file. The pages are
// printed as they are, so the PDF has the browser's page breaks and numbers.
// The page's own stylesheets and fonts come from the program; nothing else
// is fetched, and no script in the pages runs. Not listed in --help: serve
// runs it, in a process of its own, so that losing the display ends only it.
#include <webkit2/webkit2.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/assets.h"
#include "commands.h"
#include "print_setup.h"

namespace dw {

namespace {

// The page's files, from the program; anything else is not there.
void serveAsset(WebKitURISchemeRequest* request, gpointer) {
  const Asset* asset = findAsset(webkit_uri_scheme_request_get_path(request));
  if (!asset) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  GInputStream* stream =
      g_memory_input_stream_new_from_data(asset->body.data(), asset->body.size(), nullptr);
  std::string type(asset->contentType);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(asset->body.size()),
                                   type.c_str());
  g_object_unref(stream);
}

// The pages in a document with the page's stylesheets (the <link>s of its
// index.html), printed as the bundle PDF's pages are: pictures of PDF pages
// left out.
std::string documentOf(const std::string& pages) {
  std::string links;
  if (const Asset* index = findAsset("/index.html")) {
    const std::string& html = index->body;
    for (size_t at = html.find("<link rel=\"stylesheet\""); at != std::string::npos;
         at = html.find("<link rel=\"stylesheet\"", at + 1))
      links += html.substr(at, html.find('>', at) + 1 - at) + "\n";
  }
  return "<!doctype html>\n<html lang=\"en-GB\">\n<head>\n<meta charset=\"utf-8\">\n" + links +
         "</head>\n<body class=\"pdf-pages\"><div class=\"bb-pages\">" + pages +
         "</div></body>\n</html>\n";
}

struct PrintRun {
  std::string out;
  GMainLoop* loop = nullptr;
  int status = 1;
  void end(int s) {
    status = s;
    g_main_loop_quit(loop);
  }
};

void onPagesFontsReady(GObject* view, GAsyncResult* result, gpointer data) {
  auto* run = static_cast<PrintRun*>(data);
  if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                              result, nullptr))
    g_object_unref(value);
  printViewToFile(WEBKIT_WEB_VIEW(view), run->out,
                  [run](bool written) { run->end(written ? 0 : 1); });
}

void onPagesLoaded(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // Printed once the fonts the pages use have arrived.
  webkit_web_view_call_async_javascript_function(view, "await document.fonts.ready; return true;",
                                                 -1, nullptr, nullptr, nullptr, nullptr,
                                                 onPagesFontsReady, data);
}

}  // namespace

int runPrintPages(const Options& options) {
  if (options.args.size() != 2) {
    fprintf(stderr, "usage: dockwell print-pages PAGES.html OUT.pdf\n");
    return 2;
  }
  std::ifstream in(options.args[0], std::ios::binary);
  if (!in) {
    fprintf(stderr, "dockwell print-pages: cannot read %s\n", options.args[0].c_str());
    return 1;
  }
  std::ostringstream pages;
  pages << in.rdbuf();
  if (!gtk_init_check(nullptr, nullptr)) {
    fprintf(stderr, "dockwell print-pages: no display\n");
    return 3;
  }

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "app", serveAsset, nullptr, nullptr);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(view), FALSE);
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 1024);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);

  PrintRun run{options.args[1], g_main_loop_new(nullptr, FALSE)};
  g_signal_connect(view, "load-changed", G_CALLBACK(onPagesLoaded), &run);
  g_timeout_add_seconds(
      600,
      [](gpointer data) {
        fprintf(stderr, "dockwell print-pages: the pages were not printed within 10 minutes\n");
        static_cast<PrintRun*>(data)->end(1);
        return G_SOURCE_REMOVE;
      },
      &run);
  std::string document = documentOf(pages.str());
  webkit_web_view_load_html(view, document.c_str(), "app://localhost/print");
  g_main_loop_run(run.loop);

  gtk_widget_destroy(window);
  g_object_unref(context);
  g_main_loop_unref(run.loop);
  return run.status;
}

}  // namespace dw
