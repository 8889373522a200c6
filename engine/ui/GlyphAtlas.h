#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// The one coverage texture every glyph of every interface font lives in.
/// Its corner holds a solid block, so plain-colour interface quads can
/// sample it too and draw in the same batch as text.
class GlyphAtlas {
 public:
  /// The process-wide atlas.
  static GlyphAtlas& Instance();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Texture coordinates of a fully covered texel.
  Vector2 solidUv() const;
  /// Finds room for a w x h picture; false when the atlas is full.
  bool Pack(int w, int h, int& x, int& y);
  /// Empties the atlas (keeping the solid block); fonts then re-make glyphs.
  void Reset();
  /// Grows with every Reset.
  uint64_t generation() const { return generation_; }
  int size() const { return kSize; }

 private:
  GlyphAtlas();
  static constexpr int kSize = 2048;
  static constexpr int kSolid = 4;
  std::shared_ptr<Texture> texture_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace engine
