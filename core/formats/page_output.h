// PageOutput: poppler's Splash renderer set up for bundle pages (R, G, B,
// anti-aliased, onto white) and made faster for drawing many pages of one
// document, without changing what they look like:
// - a JPEG picture shown smaller than its own pixels (a 300-dpi scan on a
//   115-dpi page) is decoded at a reduced size by TurboJPEG's DCT scaling,
//   then shrunk and placed as Splash shrinks and places a picture;
// - text glyphs are drawn once per document and kept (GlyphCache), where
//   Splash keeps only a handful per font;
// - the page starts opaque white, so Splash draws straight onto it instead
//   of onto a transparent page it then lays over white.
// One PageOutput serves one document (startDoc) on one thread.
#pragma once

#include <SplashOutputDev.h>

#include "formats/glyph_cache.h"
#include "formats/jpeg_codec.h"

namespace dw {

class PageOutput : public SplashOutputDev {
 public:
  PageOutput();

  void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                 GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                 bool inlineImg) override;

  void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
                double originY, CharCode code, int nBytes, const Unicode* u, int uLen) override;

  void startPage(int pageNum, GfxState* state, XRef* xref) override;
  void endPage() override;

  // Where Splash marks its current font as out of date, or draws into a
  // surface of its own, glyphs go its usual way until the font is current.
  void restoreState(GfxState* state) override;
  void updateAll(GfxState* state) override;
  void updateFont(GfxState* state) override;
  void beginTransparencyGroup(GfxState* state, const double* bbox,
                              GfxColorSpace* blendingColorSpace, bool isolated, bool knockout,
                              bool forSoftMask) override;
  void endTransparencyGroup(GfxState* state) override;

 private:
  // Draws `picture` (the image being drawn, decoded smaller) straight into
  // the page when it stands upright, opaque, inside the clip, the way Splash
  // would; false leaves it to Splash.
  bool drawUpright(GfxState* state, GfxImageColorMap* colorMap, const JpegPixels& picture);

  GlyphCache glyphs_;
  bool fontOutOfDate_ = true;
  int groups_ = 0;  // transparency groups open
};

}  // namespace dw
