#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "game/scene/DinosaurLook.h"

namespace engine {
class Texture;
}

/// Paints a skin's picture: a dinosaur head in profile covered in the body's
/// pattern, with the ornament drawn on. Same arguments, same pixels.
class SkinThumbnail {
 public:
  static constexpr int Size = 160;
  /// The head in the pattern, with the ornament in its colour; painted when
  /// first shown (the pattern is kept until then).
  static std::shared_ptr<engine::Texture> Paint(std::shared_ptr<const engine::Texture> pattern, Ornament ornament,
                                                const engine::Color& ornamentColor);
};
