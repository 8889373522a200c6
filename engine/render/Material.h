#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a surface looks: a colour, an optional texture with tiling, and
/// whether it is see-through or ignores the light. Plain data; renderers
/// share one or keep their own copy.
class Material {
 public:
  Material() = default;
  explicit Material(const Color& c, std::shared_ptr<Texture> texture = nullptr)
      : color(c), mainTexture(std::move(texture)) {}

  /// A shared material of a colour and an optional texture.
  static std::shared_ptr<Material> Create(const Color& c, std::shared_ptr<Texture> texture = nullptr);

  std::string name;
  /// Multiplies the texture and the vertex colours.
  Color color = Color::white();
  /// Null draws untextured.
  std::shared_ptr<Texture> mainTexture;
  /// Texture tiling and offset.
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};
  /// Drawn after the opaque world, back to front, blended by alpha.
  bool transparent = false;
  /// Ignores the sun and the shadows (rings, effects, glowing signs).
  bool unlit = false;
  /// Opaque with holes: texels of (almost) no alpha are cut away. Only
  /// these pay for the cut in the opaque queue; every other opaque surface
  /// is drawn by a shader without it, which a software renderer runs faster.
  bool alphaTest = false;
  /// See-through, but only the faces towards the camera: a thinned box shows
  /// its near walls once instead of a second veil of its far walls and roof.
  bool frontFacesOnly = false;
};

}  // namespace engine
