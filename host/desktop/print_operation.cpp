#include "print_operation.h"

#include "shell/reply.h"

namespace dw {

namespace {

GtkPageSetup* a4WithoutMargins() {
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(setup, a4);
  gtk_paper_size_free(a4);
  gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
  for (auto set : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin,
                   gtk_page_setup_set_left_margin, gtk_page_setup_set_right_margin})
    set(setup, 0, GTK_UNIT_MM);
  return setup;
}

// GTK's "Print to File" printer, writing PDF to `file`.
void toFile(WebKitPrintOperation* operation, const std::string& file) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  webkit_print_operation_set_print_settings(operation, settings);
  g_object_unref(settings);
}

}  // namespace

Printing::Printing(GtkWindow* window, WebKitWebView* view, std::string pdfFile, App::Push notify)
    : pdfFile_(std::move(pdfFile)), notify_(std::move(notify)) {
  g_weak_ref_init(&window_, window);
  g_weak_ref_init(&view_, view);
  g_signal_connect(view, "print", G_CALLBACK(onPagePrint), this);
}

Printing::~Printing() {
  if (auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&view_))) {
    g_signal_handlers_disconnect_by_data(view, this);
    g_object_unref(view);
  }
  g_weak_ref_clear(&window_);
  g_weak_ref_clear(&view_);
}

void Printing::setUp(WebKitPrintOperation* operation) {
  GtkPageSetup* setup = a4WithoutMargins();
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(setup);
  if (!pdfFile_.empty()) toFile(operation, pdfFile_);
  g_signal_connect(operation, "failed", G_CALLBACK(onFailed), this);
}

void Printing::onFailed(WebKitPrintOperation*, GError*, Printing* self) {
  self->notify_("", toastEvent(std::string(kPrintUnavailable)));
}

gboolean Printing::onPagePrint(WebKitWebView*, WebKitPrintOperation* operation, Printing* self) {
  self->setUp(operation);
  if (self->pdfFile_.empty()) return FALSE;  // WebKit shows the dialog, set up as above
  webkit_print_operation_print(operation);
  return TRUE;
}

void Printing::print() {
  auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&view_));
  if (!view) return;
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  g_object_unref(view);
  setUp(operation);
  if (!pdfFile_.empty()) {
    webkit_print_operation_print(operation);
  } else {
    auto* window = static_cast<GtkWindow*>(g_weak_ref_get(&window_));
    webkit_print_operation_run_dialog(operation, window);
    if (window) g_object_unref(window);
  }
  // The operation holds itself until the print job is done.
  g_object_unref(operation);
}

void Printing::addRoutes(Router& router) {
  router.add({"POST", "/print", Access::signedIn, 0, [this](const HttpRequest&) {
                g_idle_add(
                    [](gpointer self) {
                      static_cast<Printing*>(self)->print();
                      return G_SOURCE_REMOVE;
                    },
                    this);
                return HttpResponse::json("{}");
              }});
}

}  // namespace dw
