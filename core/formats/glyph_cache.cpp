/*
 * Stores copies of drawn glyphs in a hash map, with a running byte count that empties the whole
 * map when the limit would be passed. A caller asks with `find` and, when nothing is kept, draws
 * the glyph and passes it to `keep`. Returned pointers lead into the map, so they hold only until
 * it is next emptied.
 */
#include "formats/glyph_cache.h"

#include <goo/gmem.h>

#include <functional>

namespace dw {

namespace {

// Far more than the glyphs of a long document at one size and style; a
// document of many sizes starts afresh when it passes this.
constexpr size_t kMaxGlyphBytes = 32 << 20;

// Smoothed glyphs take a byte per pixel, others a bit, with rows filled to whole bytes: a width of
// 10 takes 2.
size_t bitmapBytes(const SplashGlyphBitmap& b) {
  size_t rows = static_cast<size_t>(b.h);
  return b.aa ? static_cast<size_t>(b.w) * rows : static_cast<size_t>((b.w + 7) / 8) * rows;
}

}  // namespace

size_t GlyphCache::Hash::operator()(const GlyphKey& k) const {
  size_t h = std::hash<unsigned>()(k.code);
  auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<int>()(k.fontNum));
  mix(std::hash<int>()(k.fontGen));
  for (double m : k.matrix) mix(std::hash<double>()(m));
  mix(std::hash<int>()(k.xFrac * 4 + k.yFrac));
  return h;
}

std::optional<const SplashGlyphBitmap*> GlyphCache::find(const GlyphKey& key) const {
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) return std::nullopt;
  return it->second.drawn ? &it->second.bitmap : nullptr;
}

const SplashGlyphBitmap* GlyphCache::keep(const GlyphKey& key, const SplashGlyphBitmap* glyph) {
  Glyph kept;
  if (glyph) {
    kept.drawn = true;
    kept.bitmap = *glyph;
    kept.bitmap.freeData = false;
    kept.pixels.assign(glyph->data, glyph->data + bitmapBytes(*glyph));
    if (glyph->freeData) gfree(glyph->data);
  }
  if (bytes_ + kept.pixels.size() > kMaxGlyphBytes) {
    glyphs_.clear();
    bytes_ = 0;
  }
  bytes_ += kept.pixels.size();
  Glyph& stored = glyphs_.insert_or_assign(key, std::move(kept)).first->second;
  // Set after the move, so that it points at the stored pixels and not at the original, which may
  // be freed by now.
  stored.bitmap.data = stored.pixels.data();
  return stored.drawn ? &stored.bitmap : nullptr;
}

}  // namespace dw
