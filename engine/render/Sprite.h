#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// The edges of a sprite that nine-slicing keeps at their size, in pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// A picture for the interface and for flat world quads: a texture and the
/// part of it (in 0..1 texture coordinates) that the picture covers.
class Sprite {
 public:
  Sprite(std::shared_ptr<Texture> texture, const Rect& uv = {0, 0, 1, 1});
  /// A sprite covering a whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& uv = {0, 0, 1, 1});
  /// A sprite whose edges stay crisp when a sliced image stretches it.
  static std::shared_ptr<Sprite> CreateSliced(std::shared_ptr<Texture> texture, const SpriteBorder& border);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& uv() const { return uv_; }
  /// Size of the covered part in pixels.
  float pixelWidth() const { return uv_.width * static_cast<float>(texture_->width()); }
  float pixelHeight() const { return uv_.height * static_cast<float>(texture_->height()); }
  /// The edges kept at their size by a sliced image (none by default).
  const SpriteBorder& border() const { return border_; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect uv_;
  SpriteBorder border_;
};

}  // namespace engine
