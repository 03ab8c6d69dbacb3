// PageOutput: poppler's Splash renderer set up for bundle pages (R, G, B,
// anti-aliased, onto white), kept to draw many pages of one document. The
// page starts opaque white, so Splash draws straight onto it instead of onto
// a transparent page it then lays over white.
// One PageOutput serves one document (startDoc) on one thread.
#pragma once

#include <SplashOutputDev.h>

namespace dw {

class PageOutput : public SplashOutputDev {
 public:
  PageOutput();

  void startPage(int pageNum, GfxState* state, XRef* xref) override;
  void endPage() override;
};

}  // namespace dw
