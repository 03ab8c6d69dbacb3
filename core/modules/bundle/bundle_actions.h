// The Bundle Builder's actions: the settings and document entries of the
// side panel (each saves, then applies the discard rule), compiling with the
// page's part of the work, printing, and "Print case bundle" from the case
// workspace.
#pragma once

#include <string>

#include "modules/bundle/bundle_view.h"
#include "modules/bundle/compiles.h"
#include "shell/actions.h"

namespace dw {

void addBundleActions(Actions& actions, Compiles& compiles);
// "Save as PDF" of the compiled bundle (pdf_actions.cpp).
void addPdfActions(Actions& actions, Compiles& compiles);

// Asks the page for the compiled bundle `job` as a PDF, added to `r`: a new
// token names its printed pages. `print`: the PDF is for the printer (the
// window prints it; a browser prints the preview instead), not to keep.
Reply askForPdf(BundleView& v, const std::string& job, bool print, Reply r = {});

// Makes the open case the one on show: its status line starts afresh and
// the preview shows its compiled bundle, if it has a current one.
void mountBundle(Context& ctx, const Compiles& compiles);

// The compile of the case that this session started and that is still
// under way (preparing, or being laid out by the page), else "".
std::string runningFor(const BundleView& v, const Compiles& compiles, const std::string& caseId);

}  // namespace dw
