#include "formats/page_output.h"

#include <GfxFont.h>
#include <GfxState.h>
#include <Stream.h>
#include <splash/Splash.h>
#include <splash/SplashBitmap.h>
#include <splash/SplashClip.h>
#include <splash/SplashFont.h>
#include <splash/SplashMath.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "formats/box_shrink.h"
#include "formats/jpeg_codec.h"
#include "formats/read_limits.h"

namespace dw {

namespace {

// The encoded bytes of a JPEG picture, as the file stores them, or nothing
// when there are more than a part may unpack to (poppler then streams it).
std::optional<std::string> jpegBytes(Stream* dct) {
  Stream* encoded = dct->getNextStream();
  if (!encoded) return std::nullopt;
  std::string bytes;
  encoded->reset();
  unsigned char chunk[65536];
  for (int n; (n = encoded->doGetChars(sizeof chunk, chunk)) > 0;) {
    bytes.append(reinterpret_cast<char*>(chunk), static_cast<size_t>(n));
    if (static_cast<int64_t>(bytes.size()) > kMaxPartBytes) break;
  }
  encoded->close();
  if (static_cast<int64_t>(bytes.size()) > kMaxPartBytes) return std::nullopt;
  return bytes;
}

// A plain JPEG picture: 8 bits a component and no colour key. Decode
// parameters (ColorTransform) are left to poppler, which reads them.
bool isPlainJpeg(Stream* str, GfxImageColorMap* colorMap, const int* maskColors, bool inlineImg) {
  if (str->getKind() != strDCT || inlineImg || maskColors || colorMap->getBits() != 8) return false;
  Dict* dict = str->getDict();
  return !dict || (dict->lookup("DecodeParms").isNull() && dict->lookup("DP").isNull());
}

SplashColor white = {255, 255, 255};

// Whether the clip from `min` to `max` covers pixels `from` to `to` (not
// included) whole, on Splash's anti-aliasing grid of splashAASize steps a
// pixel.
bool coversWhole(double min, double max, int from, int to) {
  return splashFloor(min * splashAASize) <= from * splashAASize &&
         splashFloor(max * splashAASize) >= to * splashAASize - 1;
}

}  // namespace

PageOutput::PageOutput() : SplashOutputDev(splashModeRGB8, 4, false, white) {
  setFontAntialias(true);
  setVectorAntialias(true);
  setFreeTypeHinting(false, false);
}

void PageOutput::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                           GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                           bool inlineImg) {
  std::optional<JpegPixels> reduced;
  if (isPlainJpeg(str, colorMap, maskColors, inlineImg)) {
    // The device pixels the picture's sides span, plus one: Splash widens a
    // picture to whole pixels, and a copy at least that large is only ever
    // scaled down, with the same filter as the full picture.
    const double* m = state->getCTM();
    double across = std::hypot(m[0], m[1]), down = std::hypot(m[2], m[3]);
    if (std::isfinite(across) && std::isfinite(down) && across + 2 < width && down + 2 < height) {
      if (auto bytes = jpegBytes(str))
        reduced = decodeJpegReduced(*bytes, static_cast<int>(std::ceil(across)) + 1,
                                    static_cast<int>(std::ceil(down)) + 1);
    }
  }
  // The copy stands in for the picture only if it is the picture poppler
  // would decode: the size the file states and the components its colour
  // space reads.
  if (!reduced || reduced->components != colorMap->getNumPixelComps() ||
      width != reduced->fullWidth || height != reduced->fullHeight)
    return SplashOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate,
                                      maskColors, inlineImg);
  if (drawUpright(state, colorMap, *reduced)) return;
  MemStream pixels(reinterpret_cast<const char*>(reduced->bytes.data()), 0,
                   static_cast<Goffset>(reduced->bytes.size()), str->getDictObject()->copy());
  SplashOutputDev::drawImage(state, ref, &pixels, reduced->width, reduced->height, colorMap,
                             interpolate, nullptr, false);
}

bool PageOutput::drawUpright(GfxState* state, GfxImageColorMap* colorMap,
                             const JpegPixels& picture) {
  Splash* splash = getSplash();
  SplashClip* clip = splash->getClip();
  const double* m = state->getCTM();
  bool plain = groups_ == 0 && state->getFillOpacity() == 1 &&
               state->getBlendMode() == gfxBlendNormal && !state->getTransfer()[0] &&
               !splash->getSoftMask() && clip->getNumPaths() == 0;
  bool upright = m[1] == 0 && m[2] == 0 && m[0] > 0 && m[3] < 0 && m[0] * -m[3] >= 0.000001;
  if (!plain || !upright) return false;

  // Splash's place for it: whole pixels from the floor of each top or left
  // edge to one past the floor of the opposite edge.
  double left = m[4], top = m[3] + m[5];
  int x0 = splashFloor(left), x1 = std::max(splashFloor(left + m[0]) + 1, x0 + 1);
  int y0 = splashFloor(top), y1 = std::max(splashFloor(top - m[3]) + 1, y0 + 1);
  if (x1 - x0 > picture.width || y1 - y0 > picture.height) return false;
  SplashBitmap* page = getBitmap();
  int left0 = std::max(x0, 0), right0 = std::min(x1, page->getWidth());
  int top0 = std::max(y0, 0), bottom0 = std::min(y1, page->getHeight());
  if (left0 >= right0 || top0 >= bottom0) return true;  // off the page
  // Pixels the clip's edge cuts are Splash's to blend.
  if (!coversWhole(clip->getXMin(), clip->getXMax(), left0, right0) ||
      !coversWhole(clip->getYMin(), clip->getYMax(), top0, bottom0))
    return false;

  int components = picture.components;
  shrinkByBoxes(picture.bytes.data(), picture.width, picture.height, components, x1 - x0, y1 - y0,
                [&](int y, unsigned char* row) {
                  y += y0;
                  if (y < top0 || y >= bottom0) return;
                  unsigned char* in = row + static_cast<size_t>(left0 - x0) * components;
                  colorMap->getRGBLine(in, page->getDataPtr() + y * page->getRowSize() + left0 * 3,
                                       right0 - left0);
                  if (unsigned char* alpha = page->getAlphaPtr())
                    std::fill_n(alpha + static_cast<size_t>(y) * page->getWidth() + left0,
                                right0 - left0, 255);
                });
  return true;
}

void PageOutput::drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
                          double originY, CharCode code, int nBytes, const Unicode* u, int uLen) {
  SplashFont* font = getCurrentFont();
  const std::shared_ptr<GfxFont>& gfxFont = state->getFont();
  // Plain filled text; text filled with a pattern, stroked or clipping goes
  // Splash's way.
  GfxColorSpace* fill = state->getFillColorSpace();
  bool plainFill = state->getRender() == 0 && !fill->isNonMarking() && fill->getMode() != csPattern;
  if (fontOutOfDate_ || groups_ > 0 || !plainFill || !font || !gfxFont) {
    SplashOutputDev::drawChar(state, x, y, dx, dy, originX, originY, code, nBytes, u, uLen);
    // Splash brings its font up to date for all text but the invisible.
    if (state->getRender() != 3) fontOutOfDate_ = false;
    return;
  }

  // As Splash::fillChar: the glyph's pixel, and its offset within the pixel
  // in quarters, pick the bitmap; Splash draws it there.
  Splash* splash = getSplash();
  x -= originX;
  y -= originY;
  const SplashCoord* m = splash->getMatrix();
  SplashCoord xt = x * m[0] + y * m[2] + m[4];
  SplashCoord yt = x * m[1] + y * m[3] + m[5];
  int x0 = splashFloor(xt), y0 = splashFloor(yt);
  GlyphKey key;
  key.fontNum = gfxFont->getID()->num;
  key.fontGen = gfxFont->getID()->gen;
  std::copy_n(font->getMatrix(), 4, key.matrix);
  key.code = code;
  key.xFrac = splashFloor((xt - x0) * splashFontFraction);
  key.yFrac = splashFloor((yt - y0) * splashFontFraction);
  auto kept = glyphs_.find(key);
  if (!kept) {
    SplashGlyphBitmap made{};
    SplashClipResult clipped;
    bool has = font->getGlyph(static_cast<int>(code), key.xFrac, key.yFrac, &made, x0, y0,
                              splash->getClip(), &clipped);
    // Wholly outside the clip, Splash makes no bitmap: nothing to draw or keep.
    if (has && clipped == splashClipAllOutside) return;
    kept = glyphs_.keep(key, has ? &made : nullptr);
  }
  if (*kept) splash->fillGlyph(x, y, const_cast<SplashGlyphBitmap*>(*kept));
}

void PageOutput::startPage(int pageNum, GfxState* state, XRef* xref) {
  fontOutOfDate_ = true;
  SplashOutputDev::startPage(pageNum, state, xref);
  getSplash()->clear(white, 255);
}

// Splash would lay the page over white here; it is opaque white already.
void PageOutput::endPage() {}

void PageOutput::restoreState(GfxState* state) {
  fontOutOfDate_ = true;
  SplashOutputDev::restoreState(state);
}

void PageOutput::updateAll(GfxState* state) {
  fontOutOfDate_ = true;
  SplashOutputDev::updateAll(state);
}

void PageOutput::updateFont(GfxState* state) {
  fontOutOfDate_ = true;
  SplashOutputDev::updateFont(state);
}

void PageOutput::beginTransparencyGroup(GfxState* state, const double* bbox,
                                        GfxColorSpace* blendingColorSpace, bool isolated,
                                        bool knockout, bool forSoftMask) {
  ++groups_;
  SplashOutputDev::beginTransparencyGroup(state, bbox, blendingColorSpace, isolated, knockout,
                                          forSoftMask);
}

void PageOutput::endTransparencyGroup(GfxState* state) {
  --groups_;
  SplashOutputDev::endTransparencyGroup(state);
}

}  // namespace dw
