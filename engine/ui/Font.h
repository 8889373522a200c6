#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
/// a few buckets; each font file is opened once and set to the bucket asked
/// for, and glyph pictures go into one shared atlas when first drawn. Measuring needs no window and no atlas.
/// A character the font lacks (Japanese, Chinese, Korean, symbols and
/// emoji) is drawn from the first installed font that has it, found through
/// fontconfig, so names in any script show as letters, not boxes.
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
  /// True when some installed font can draw the code point.
  bool HasGlyph(uint32_t codepoint);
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
  Font(std::string path, bool bold);
  struct Face;
  /// A font file (and face within it) that glyphs come from; 0 is the main one.
  struct Source {
    std::string path;
    int index = 0;
  };
  Face* Open(int bucket) const { return OpenSource(0, bucket); }
  /// The source's face set to the bucket (nullptr when its file cannot be opened).
  Face* OpenSource(int source, int bucket) const;
  /// The source's face at whatever size it has (whether a glyph exists does not depend on it).
  Face* FaceOf(int source, int sizeIfNew) const;
  /// The source that draws a code point: the main font when it has it.
  int SourceFor(uint32_t codepoint);
  int FindFallback(uint32_t codepoint);

  std::string path_;
  bool bold_ = false;
  std::vector<Source> sources_;
  std::unordered_map<uint32_t, int> sourceOf_;
  mutable std::map<int, std::unique_ptr<Face>> faces_;
  mutable bool missingLogged_ = false;
  std::unordered_map<uint64_t, float> advances_;
  // Asked for every pair of a text each time it is laid out, and slow to ask the face for.
  std::unordered_map<uint64_t, float> kernings_;
  std::unordered_map<uint64_t, GlyphImage> glyphs_;
  uint64_t glyphsGeneration_ = 0;
};

}  // namespace engine
