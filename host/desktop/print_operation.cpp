#include "print_operation.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>

#include "pdf_printing.h"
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

Printing::Printing(App& app, GtkWindow* window, WebKitWebView* view, std::string pdfFile,
                   std::string dataDir, App::Push notify)
    : app_(app),
      pdfFile_(std::move(pdfFile)),
      dataDir_(std::move(dataDir)),
      notify_(std::move(notify)) {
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

// A print to a file the route waits for: told once, whether it was written.
struct Printing::ToFile {
  Printing* self;
  std::string path;
  std::promise<bool> written;
  bool told = false;
  void tell(bool ok) {
    if (told) return;
    told = true;
    written.set_value(ok);
  }
};

gboolean Printing::printToFile(gpointer data) {
  auto job = *static_cast<std::shared_ptr<ToFile>*>(data);
  auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&job->self->view_));
  if (!view) {
    job->tell(false);
    return G_SOURCE_REMOVE;
  }
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  g_object_unref(view);
  GtkPageSetup* setup = a4WithoutMargins();
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(setup);
  toFile(operation, job->path);
  auto* held = new std::shared_ptr<ToFile>(job);
  g_signal_connect(operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError*, gpointer p) {
                     (*static_cast<std::shared_ptr<ToFile>*>(p))->tell(false);
                   }),
                   held);
  g_signal_connect_data(
      operation, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer p) {
        (*static_cast<std::shared_ptr<ToFile>*>(p))->tell(true);
      }),
      held, [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<ToFile>*>(p); },
      G_CONNECT_DEFAULT);
  webkit_print_operation_print(operation);
  g_object_unref(operation);  // it holds itself until the job is done
  return G_SOURCE_REMOVE;
}

void Printing::addRoutes(Router& router) {
  router.add({"POST", "/print-file/", Access::signedIn, 0, [this](const HttpRequest& req) {
                std::string token = req.path.substr(std::string_view("/print-file/").size());
                auto download = app_.download(req.session, token);
                auto* pdf = download ? std::get_if<std::string>(&download->content) : nullptr;
                if (!pdf || !download->print) return HttpResponse::notFound();
                // Let go at once: printing it needs no word from Dockwell.
                app_.downloadDone(req.session, token, {SaveOutcome::cancelled, ""});
                struct Job {
                  Printing* self;
                  std::string pdf;
                };
                g_idle_add(
                    [](gpointer data) {
                      std::unique_ptr<Job> job(static_cast<Job*>(data));
                      Printing* self = job->self;
                      auto* window = static_cast<GtkWindow*>(g_weak_ref_get(&self->window_));
                      printPdf(window, std::move(job->pdf), self->pdfFile_, [self](bool printed) {
                        if (!printed) self->notify_("", toastEvent(std::string(kPrintUnavailable)));
                      });
                      if (window) g_object_unref(window);
                      return G_SOURCE_REMOVE;
                    },
                    new Job{this, std::move(*pdf)});
                return HttpResponse::json("{}");
              }});
  router.add({"POST", "/print-pdf/", Access::signedIn, 0, [this](const HttpRequest& req) {
                std::string token = req.path.substr(std::string_view("/print-pdf/").size());
                bool hex = token.size() == 32 &&
                           token.find_first_not_of("0123456789abcdef") == std::string::npos;
                if (!hex) return HttpResponse::notFound();
                auto job = std::make_shared<ToFile>();
                job->self = this;
                // A new data folder may have no temporary area yet, and a
                // print into a folder that is not there fails.
                std::error_code made;
                std::filesystem::create_directories(dataDir_ + "/tmp", made);
                job->path = dataDir_ + "/tmp/print-" + token + ".pdf";
                auto written = job->written.get_future();
                g_idle_add_full(
                    G_PRIORITY_DEFAULT_IDLE, printToFile, new std::shared_ptr<ToFile>(job),
                    [](gpointer p) { delete static_cast<std::shared_ptr<ToFile>*>(p); });
                bool ok = written.wait_for(std::chrono::minutes(10)) == std::future_status::ready &&
                          written.get();
                return ok ? HttpResponse::json("{}")
                          : HttpResponse::error(500, "The pages could not be printed.");
              }});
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
