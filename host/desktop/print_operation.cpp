/*
 * Starts print jobs on the main loop, for three routes and for prints the page starts itself. The
 * route handlers leave the GTK and WebKit work to idle callbacks, as those objects belong to the
 * main thread; the /print-pdf/ handler then blocks until its job reports back, so it must not run
 * on that thread. The window and view are held weakly and turned into strong references for one
 * use at a time, so a callback that runs after they have gone finds null. Page prints and /print
 * share setUp(), which gives both the same sheet and the same failure notice.
 */
#include "print_operation.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>

#include "pdf_printing.h"
#include "print_setup.h"
#include "shell/reply.h"

namespace dw {

Printing::Printing(App& app, GtkWindow* window, WebKitWebView* view, std::string pdfFile,
                   std::string dataDir, App::Push notify)
    : app_(app),
      pdfFile_(std::move(pdfFile)),
      dataDir_(std::move(dataDir)),
      notify_(std::move(notify)) {
  // A weak reference keeps nothing alive, and GLib remembers the address of the GWeakRef itself,
  // so this object must stay where it was built.
  g_weak_ref_init(&window_, window);
  g_weak_ref_init(&view_, view);
  g_signal_connect(view, "print", G_CALLBACK(onPagePrint), this);
}

// The view can outlive this object, and its "print" handler holds a bare `this`, so it is
// disconnected first. A view that has already gone took its handlers with it.
Printing::~Printing() {
  if (auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&view_))) {
    g_signal_handlers_disconnect_by_data(view, this);
    g_object_unref(view);
  }
  g_weak_ref_clear(&window_);
  g_weak_ref_clear(&view_);
}

// Must run before the operation starts. The operation keeps its own reference to the page setup,
// so ours is dropped here.
void Printing::setUp(WebKitPrintOperation* operation) {
  GtkPageSetup* setup = a4WithoutMargins();
  webkit_print_operation_set_page_setup(operation, setup);
  g_object_unref(setup);
  if (!pdfFile_.empty()) printToFileSettings(operation, pdfFile_);
  g_signal_connect(operation, "failed", G_CALLBACK(onFailed), this);
}

void Printing::onFailed(WebKitPrintOperation*, GError*, Printing* self) {
  self->notify_("", toastEvent(std::string(kPrintUnavailable)));
}

gboolean Printing::onPagePrint(WebKitWebView*, WebKitPrintOperation* operation, Printing* self) {
  self->setUp(operation);
  if (self->pdfFile_.empty()) return FALSE;  // WebKit shows the dialog, set up as above
  // Printed here, straight to the file; TRUE then tells WebKit that the request is dealt with,
  // where FALSE would bring up the dialog as well.
  webkit_print_operation_print(operation);
  return TRUE;
}

void Printing::print() {
  auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&view_));
  // With the view gone there is nothing to print, and the request ends without a notice.
  if (!view) return;
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  g_object_unref(view);
  setUp(operation);
  if (!pdfFile_.empty()) {
    webkit_print_operation_print(operation);
  } else {
    auto* window = static_cast<GtkWindow*>(g_weak_ref_get(&window_));
    // A null window only leaves the dialog without a parent. The dialog's answer is not looked at,
    // so cancelling passes quietly.
    webkit_print_operation_run_dialog(operation, window);
    if (window) g_object_unref(window);
  }
  // The operation holds itself until the print job is done.
  g_object_unref(operation);
}

void Printing::addRoutes(Router& router) {
  router.add({"POST", "/print-file/", Access::signedIn, 0, [this](const HttpRequest& req) {
                std::string token = req.path.substr(std::string_view("/print-file/").size());
                auto download = app_.download(req.session, token);
                // Only content held in memory can go to the printer; for a download that is a
                // file, get_if gives null and the answer is not found. An unknown token gives null
                // too, which is why `pdf` is tested before `download->print`.
                auto* pdf = download ? std::get_if<std::string>(&download->content) : nullptr;
                if (!pdf || !download->print) return HttpResponse::notFound();
                // Let go at once: printing it needs no word from Dockwell.
                app_.downloadDone(req.session, token, {SaveOutcome::cancelled, ""});
                // Owns the PDF's bytes, since the handler may have returned before the idle
                // callback runs.
                struct Job {
                  Printing* self;
                  std::string pdf;
                };
                g_idle_add(
                    [](gpointer data) {
                      // Takes the Job back from the raw pointer, so it is freed when the callback
                      // returns.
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
                // Answered before the printing is done; a failure reaches the page only as the
                // notice above.
                return HttpResponse::json("{}");
              }});
  router.add({"POST", "/print-pdf/", Access::signedIn, 0, [this](const HttpRequest& req) {
                std::string token = req.path.substr(std::string_view("/print-pdf/").size());
                // The token becomes part of a file name, so just 32 lower-case hex digits pass: a
                // token such as "../x" fails on its length as well as on its characters.
                bool hex = token.size() == 32 &&
                           token.find_first_not_of("0123456789abcdef") == std::string::npos;
                if (!hex) return HttpResponse::notFound();
                // A new data folder may have no temporary area yet, and a
                // print into a folder that is not there fails.
                std::error_code made;
                std::filesystem::create_directories(dataDir_ + "/tmp", made);
                // Shared by the handler and the callback: after a timeout the handler is gone, but
                // a job that ends late still sets its result on a live promise.
                auto written = std::make_shared<std::promise<bool>>();
                struct Job {
                  Printing* self;
                  std::string path;
                  std::shared_ptr<std::promise<bool>> written;
                };
                g_idle_add(
                    [](gpointer data) {
                      std::unique_ptr<Job> job(static_cast<Job*>(data));
                      auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&job->self->view_));
                      if (!view) {
                        // Without this the worker would sit out the full ten minutes.
                        job->written->set_value(false);
                        return G_SOURCE_REMOVE;
                      }
                      printViewToFile(view, job->path, [written = job->written](bool ok) {
                        written->set_value(ok);
                      });
                      g_object_unref(view);
                      return G_SOURCE_REMOVE;
                    },
                    new Job{this, dataDir_ + "/tmp/print-" + token + ".pdf", written});
                auto future = written->get_future();
                // get() is reached only once the result is ready, so a timeout cannot block there;
                // it is answered with the same 500 as a failed print.
                bool ok = future.wait_for(std::chrono::minutes(10)) == std::future_status::ready &&
                          future.get();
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
