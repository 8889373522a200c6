#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// The one coverage texture every glyph of every interface font lives in.
/// Its corner holds a solid block, so plain-colour interface quads can
/// sample it too and draw in the same batch as text. It starts a few
/// hundred rows tall and doubles as glyphs fill it; its texture coordinates
/// address the tallest it may grow to (the texture's uvScale maps them to
/// the rows it has), so what was handed out stays right as it grows.
class GlyphAtlas {
 public:
  /// The process-wide atlas.
  static GlyphAtlas& Instance();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Texture coordinates of a fully covered texel.
  Vector2 solidUv() const;
  /// Texture coordinates of a packed w x h picture at (x, y).
  Rect UvOf(int x, int y, int w, int h) const;
  /// Finds room for a w x h picture, growing the atlas if it must; false
  /// when even the tallest atlas is full.
  bool Pack(int w, int h, int& x, int& y);
  /// Empties the atlas (keeping the solid block); fonts then re-make glyphs.
  void Reset();
  /// Grows with every Reset.
  uint64_t generation() const { return generation_; }
  /// Pixels a row (the stride of the texture's pixels).
  int width() const { return kWidth; }
  /// Rows it has now.
  int height() const { return texture_->height(); }
  /// Rows it may grow to.
  static constexpr int maxHeight() { return kMaxHeight; }

 private:
  GlyphAtlas();
  /// Doubles the rows; false at the tallest.
  bool Grow();
  static constexpr int kWidth = 2048;
  static constexpr int kMaxHeight = 2048;
  // About what the title and a match need, so most runs never grow.
  static constexpr int kStartHeight = 512;
  static constexpr int kSolid = 4;
  std::shared_ptr<Texture> texture_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace engine
