// The Bundle Builder's view state for one session. Held in memory only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bundle/bundle_pdf.h"

namespace dw {

struct BundleView {
  std::string caseId;  // the case on show, which `status` and `shown` belong to
  // The status line when no compile of the case runs ("" shows the default:
  // "Bundle compiled and ready to print." while its bundle is current).
  std::string status;
  // The compile whose pages the preview shows. They stay after a change
  // discards the bundle, until the pane is drawn anew.
  std::string shown;
  // The compiles this session started and has not yet seen end, by case.
  std::map<std::string, std::string> running;
  // The compile "Print case bundle" started: it prints once shown.
  std::string printAfter;
  // "Save as PDF" (or printing, which goes through the PDF) under way: the compiled bundle it is
  // for, the token its printed pages are written under (tmp/print-<token>.pdf), and where the page
  // says the pictures of PDF pages and the index rows are.
  std::string pdfJob, pdfToken;
  bool pdfPrint = false;  // the PDF goes to the printer, not to be kept
  std::vector<PageMarks> pdfMarks;
};

}  // namespace dw
