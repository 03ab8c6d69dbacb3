/*
 * Puts together the settings for printing a web view and runs one print without a dialog.
 * printViewToFile() joins the A4 sheet and the file target in one operation, then turns WebKit's
 * "failed" and "finished" signals into a single call of `done`. The signals come through the main
 * loop, so that has to keep running until the job ends.
 */
#include "print_setup.h"

#include <memory>
#include <utility>

namespace dw {

GtkPageSetup* a4WithoutMargins() {
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(setup, a4);
  gtk_paper_size_free(a4);
  gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
  // Margins left unset would take GTK's defaults and shrink the printable area.
  for (auto set : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin,
                   gtk_page_setup_set_left_margin, gtk_page_setup_set_right_margin})
    set(setup, 0, GTK_UNIT_MM);
  return setup;
}

void printToFileSettings(WebKitPrintOperation* operation, const std::string& file) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  // GTK wants the target as a URI. The conversion needs an absolute path and gives null for a
  // relative one.
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  webkit_print_operation_set_print_settings(operation, settings);
  g_object_unref(settings);
}

namespace {

// Told once: "failed" may come before "finished".
struct ToFileJob {
  std::function<void(bool)> done;
  bool told = false;
  // After a failure `told` is already true when "finished" calls tell(true), so the caller hears
  // false and nothing more. The flag is set before `done` runs, so a nested call is ignored too.
  void tell(bool written) {
    if (told) return;
    told = true;
    done(written);
  }
};

}  // namespace

void printViewToFile(WebKitWebView* view, const std::string& file, std::function<void(bool)> done) {
  auto job = std::make_shared<ToFileJob>(ToFileJob{std::move(done)});
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  GtkPageSetup* setup = a4WithoutMargins();
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(setup);
  printToFileSettings(operation, file);
  // Both handlers use this one heap pointer, but only the "finished" connection frees it, when its
  // closure is destroyed with the operation.
  auto* held = new std::shared_ptr<ToFileJob>(job);
  g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError*, gpointer p) {
                     (*static_cast<std::shared_ptr<ToFileJob>*>(p))->tell(false);
                   }),
                   held);
  g_signal_connect_data(
      operation, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer p) {
        (*static_cast<std::shared_ptr<ToFileJob>*>(p))->tell(true);
      }),
      held, [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<ToFileJob>*>(p); },
      G_CONNECT_DEFAULT);
  webkit_print_operation_print(operation);
  g_object_unref(operation);  // it holds itself until the job is done
}

}  // namespace dw
