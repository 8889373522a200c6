#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Where a glyph's picture lies in the atlas and how it sits on the line,
/// in pixels of its size bucket (y up from the baseline).
struct GlyphImage {
  Rect uv;
  float left = 0;
  float bottom = 0;
  float width = 0;
  float height = 0;
};

/// The interface font (DejaVu Sans through SDL_ttf). Sizes are rounded up to
/// a few buckets; each bucket is opened once, and glyph pictures go into one
/// shared atlas when first drawn. Measuring needs no window and no atlas.
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The process-wide font of a style.
  static Font& Get(FontStyle style);
  /// The bucket (pixel size) glyphs of this size are made at.
  static int BucketFor(float pixelSize);

  /// False when the font file is missing; then metrics are estimated and
  /// nothing is drawn.
  bool available() { return Open(16) != nullptr; }
  /// Pen advance of a code point at a bucket, in bucket pixels.
  float Advance(uint32_t codepoint, int bucket);
  /// Extra advance between two code points (kerning).
  float Kerning(uint32_t previous, uint32_t codepoint, int bucket);
  /// Distance between baselines, height above and depth below the baseline.
  float LineHeight(int bucket);
  float Ascent(int bucket);
  float Descent(int bucket);

  /// The glyph's picture, rasterised into the atlas on first use.
  const GlyphImage& Glyph(uint32_t codepoint, int bucket);
  /// The shared glyph atlas (coverage in alpha).
  const std::shared_ptr<Texture>& atlas() const;
  /// Grows when the atlas was emptied to make room; laid-out text must then
  /// fetch its glyphs again.
  uint64_t atlasGeneration() const;

 private:
  explicit Font(std::string path);
  struct Face;
  Face* Open(int bucket) const;

  std::string path_;
  mutable std::map<int, std::unique_ptr<Face>> faces_;
  mutable bool missingLogged_ = false;
  std::unordered_map<uint64_t, float> advances_;
  std::unordered_map<uint64_t, GlyphImage> glyphs_;
  uint64_t glyphsGeneration_ = 0;
};

}  // namespace engine
