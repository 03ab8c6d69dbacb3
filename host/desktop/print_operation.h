// Printing from the window. The page asks the host to print with
// POST /print; the print operation starts on the main loop, with the system
// print dialog set up for A4 with no margins (WebKitGTK ignores the page's
// CSS page size), so each A4 page of the page fills one sheet. Given a file,
// prints are written there as PDF without a dialog: automated runs check
// what would be printed (WebKit does not let a page print by script while
// WebDriver drives it; a print the host starts it does). A print the page
// starts by script (window.print()) is set up the same way. A print that
// fails is told to the page as a notice. POST /print-pdf/<token> prints the
// page as it stands, without a dialog, to the data folder's
// tmp/print-<token>.pdf and answers once the file is written (the bundle
// PDF is made from it). POST /print-file/<token> prints a file Dockwell
// handed the page for the printer (the bundle PDF) through the print dialog.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "app/app.h"
#include "app/router.h"

namespace dw {

class Printing {
 public:
  // `pdfFile`: "" for the system print dialog. `dataDir`: the data folder.
  Printing(App& app, GtkWindow* window, WebKitWebView* view, std::string pdfFile,
           std::string dataDir, App::Push notify);
  ~Printing();
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;

  void addRoutes(Router& router);

 private:
  static gboolean onPagePrint(WebKitWebView*, WebKitPrintOperation* operation, Printing* self);
  static void onFailed(WebKitPrintOperation*, GError*, Printing* self);
  void setUp(WebKitPrintOperation* operation);
  void print();  // main thread

  App& app_;
  GWeakRef window_{};
  GWeakRef view_{};
  std::string pdfFile_;
  std::string dataDir_;
  App::Push notify_;
};

}  // namespace dw
