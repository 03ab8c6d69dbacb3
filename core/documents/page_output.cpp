#include "documents/page_output.h"

#include <splash/Splash.h>

namespace dw {

namespace {

SplashColor white = {255, 255, 255};

}  // namespace

PageOutput::PageOutput() : SplashOutputDev(splashModeRGB8, 4, false, white) {
  setFontAntialias(true);
  setVectorAntialias(true);
  setFreeTypeHinting(false, false);
}

void PageOutput::startPage(int pageNum, GfxState* state, XRef* xref) {
  SplashOutputDev::startPage(pageNum, state, xref);
  getSplash()->clear(white, 255);
}

// Splash would lay the page over white here; it is opaque white already.
void PageOutput::endPage() {}

}  // namespace dw
