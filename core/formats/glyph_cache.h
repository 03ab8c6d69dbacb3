// GlyphCache: glyph bitmaps drawn once per document and reused on every
// page. Splash keeps a few glyphs per font (as few as 8 for body text at
// 115 dpi), so a page of text renders most of its glyphs afresh with
// FreeType; this keeps them all, up to a bound on memory.
#pragma once

#include <splash/SplashGlyphBitmap.h>

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dw {

// What makes a glyph bitmap: the font (its object in the PDF), its size and
// slant on the page (the font's device matrix), the character, and where
// it falls within a pixel (Splash draws quarter-pixel offsets apart).
struct GlyphKey {
  int fontNum = 0, fontGen = 0;
  double matrix[4] = {};
  unsigned code = 0;
  int xFrac = 0, yFrac = 0;
  bool operator==(const GlyphKey&) const = default;
};

class GlyphCache {
 public:
  // Whether a glyph is kept for `key`, and which: null for a character that
  // has none (a space).
  std::optional<const SplashGlyphBitmap*> find(const GlyphKey& key) const;

  // Keeps a copy of `glyph` (null: the character has none) and frees the
  // original if Splash handed it over; returns the copy.
  const SplashGlyphBitmap* keep(const GlyphKey& key, const SplashGlyphBitmap* glyph);

 private:
  struct Glyph {
    bool drawn = false;
    SplashGlyphBitmap bitmap{};  // points into `pixels`
    std::vector<unsigned char> pixels;
  };
  struct Hash {
    size_t operator()(const GlyphKey& k) const;
  };
  std::unordered_map<GlyphKey, Glyph, Hash> glyphs_;
  size_t bytes_ = 0;
};

}  // namespace dw
