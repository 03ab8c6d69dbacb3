#include "pdf_printing.h"

#include <poppler.h>

#include "print_setup.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace dw {

namespace {

// What one print holds until GTK is done with it: the bytes poppler reads
// from and the document it made of them.
struct PdfPrint {
  GBytes* bytes = nullptr;
  PopplerDocument* document = nullptr;
  std::function<void(bool)> done;
  // The operation, held until it is done: GTK may finish a print after
  // its run has returned.
  GtkPrintOperation* operation = nullptr;
  bool told = false;
  void tell(bool printed) {
    if (told) return;
    told = true;
    done(printed);
    if (operation) g_object_unref(std::exchange(operation, nullptr));
  }
  ~PdfPrint() {
    if (document) g_object_unref(document);
    if (bytes) g_bytes_unref(bytes);
  }
};

// Draws page `n` to fill the sheet: the bundle's pages are A4 already, so
// the scale is 1 on A4 paper and fits any other paper the user chose.
void drawPage(GtkPrintOperation*, GtkPrintContext* context, gint n, gpointer data) {
  auto& print = *static_cast<std::shared_ptr<PdfPrint>*>(data);
  PopplerPage* page = poppler_document_get_page(print->document, n);
  if (!page) return;
  double w = 0, h = 0;
  poppler_page_get_size(page, &w, &h);
  cairo_t* cr = gtk_print_context_get_cairo_context(context);
  double scale =
      std::min(gtk_print_context_get_width(context) / w, gtk_print_context_get_height(context) / h);
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  poppler_page_render_for_printing(page, cr);
  cairo_restore(cr);
  g_object_unref(page);
}

void finished(GtkPrintOperation*, GtkPrintOperationResult result, gpointer data) {
  (*static_cast<std::shared_ptr<PdfPrint>*>(data))
      ->tell(result != GTK_PRINT_OPERATION_RESULT_ERROR);
}

}  // namespace

void printPdf(GtkWindow* parent, std::string pdf, const std::string& toFile,
              std::function<void(bool)> done) {
  auto print = std::make_shared<PdfPrint>();
  print->done = std::move(done);
  auto* text = new std::string(std::move(pdf));
  print->bytes = g_bytes_new_with_free_func(
      text->data(), text->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, text);
  print->document = poppler_document_new_from_bytes(print->bytes, nullptr, nullptr);
  if (!print->document) {
    print->tell(false);
    return;
  }

  GtkPrintOperation* operation = gtk_print_operation_new();
  print->operation = operation;
  GtkPageSetup* setup = a4WithoutMargins();
  gtk_print_operation_set_default_page_setup(operation, setup);
  g_object_unref(setup);
  gtk_print_operation_set_use_full_page(operation, TRUE);
  gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
  gtk_print_operation_set_n_pages(operation, poppler_document_get_n_pages(print->document));
  gtk_print_operation_set_job_name(operation, "Dockwell bundle");
  auto* held = new std::shared_ptr<PdfPrint>(print);
  g_signal_connect(operation, "draw-page", G_CALLBACK(drawPage), held);
  g_signal_connect_data(
      operation, "done", G_CALLBACK(finished), held,
      [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<PdfPrint>*>(p); },
      G_CONNECT_DEFAULT);

  GError* error = nullptr;
  GtkPrintOperationResult result;
  if (!toFile.empty()) {
    gtk_print_operation_set_export_filename(operation, toFile.c_str());
    result = gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, parent, &error);
  } else {
    gtk_print_operation_set_allow_async(operation, TRUE);
    result =
        gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, &error);
  }
  if (error) g_error_free(error);
  // A run that ended here without "done" is told here.
  if (result != GTK_PRINT_OPERATION_RESULT_IN_PROGRESS)
    print->tell(result != GTK_PRINT_OPERATION_RESULT_ERROR);
}

}  // namespace dw
