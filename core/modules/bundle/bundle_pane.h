// The Bundle Builder's working pane: the case's head, the side panel with
// the compile and print buttons, the status line, the settings and one
// entry per document, and the preview of the compiled pages.
#pragma once

#include <string>

#include "base/html.h"
#include "model/records.h"

namespace dw {

// What the pane shows besides the case itself.
struct BundlePaneState {
  std::string status;          // the status line
  std::string running;         // the case's compile under way, else ""
  std::string compiled;        // the job of the case's current compiled bundle, else ""
  std::string shown;           // the job whose pages the preview shows, else ""
  std::string cached;          // the application's compiled bundle, whatever its case
  std::string preparedByHint;  // "E.g. A. O. Kestrel, Esq., Kestrel & Co."
};

// The pane for `c`, or the empty message without a case.
Html renderBundlePane(const Case* c, const BundlePaneState& s);

// The placeholder of "Prepared by": the firm's first fee earner and its name.
std::string preparedByHint(const FirmSettings& firm);

}  // namespace dw
