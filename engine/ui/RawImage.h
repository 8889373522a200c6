#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture shown as it is on a canvas (video frames, generated pictures),
/// with the part of it to show.
class RawImage : public Graphic {
 public:
  /// The picture; null draws the colour.
  std::shared_ptr<Texture> texture;
  /// The part of the texture shown, in texture coordinates.
  Rect uvRect{0, 0, 1, 1};

  void PopulateMesh(UiMesh& mesh, float alpha) const override;
  const Texture& mainTexture() const override { return texture ? *texture : *Texture::White(); }
};

}  // namespace engine
