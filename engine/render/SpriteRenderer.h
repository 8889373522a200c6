#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/DrawableRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A flat, see-through picture in the world (rings under dinosaurs, warning
/// circles), lying in its object's local x-y plane and facing -z. Turn the
/// object by 90 degrees about x to lay it on the ground.
class SpriteRenderer : public DrawableRenderer {
 public:
  SpriteRenderer();

  /// The picture; null draws a plain quad of the colour.
  std::shared_ptr<Sprite> sprite;
  /// Multiplies the picture.
  Color color = Color::white();
  /// Width and height in metres before the transform's scale.
  Vector2 size{1, 1};
  /// Ignores the sun (effects read better flat).
  bool unlit = true;

  Bounds bounds() const override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  const Material& MaterialFor(const std::shared_ptr<Texture>& texture);
  std::shared_ptr<Texture> cachedTexture_;
  Material cachedMaterial_;
};

}  // namespace engine
