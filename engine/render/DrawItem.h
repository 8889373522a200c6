#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

class Mesh;
class Material;

/// One thing to draw this frame: a mesh with a material at a matrix. The
/// pointers are good for this frame only; the renderer that made the item
/// owns what they point at.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 model;
  /// Multiplies the material colour (lets per-object tints batch together).
  Color tint = Color::white();
  /// Texture offset (x, y) and scale (width, height) on top of the material's.
  Rect uvRect{0, 0, 1, 1};
  bool castShadows = true;
  bool receiveShadows = true;
  /// Ties among see-through things are broken by this before distance.
  int sortingOrder = 0;
  /// Squared distance to the camera, filled in for sorting.
  float sortDistance = 0.0f;
};

}  // namespace engine
