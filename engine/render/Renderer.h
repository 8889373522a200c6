#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

/// Something drawn in the world. Its world bounds and whether a camera sees
/// it are known headless too, because game rules read them.
class Renderer : public Behaviour {
 public:
  /// World-space box around what is drawn. The base uses localBounds.
  virtual Bounds bounds() const;
  /// Box in the object's local space, used when no mesh gives one.
  Bounds localBounds{Vector3::zero(), Vector3::one()};
  /// True when enabled, active, and inside the frustum of some enabled
  /// camera that draws this object's layer.
  bool isVisible() const;

  /// The local box that bounds() carries by the local-to-world matrix, or
  /// null when bounds() works the world box out some other way.
  virtual const Bounds* matrixCarriedBounds() const { return nullptr; }

  /// The world box the renderer culls by: bounds(), or for a matrix-carried
  /// box the same box up to rounding from the centre and the absolute
  /// matrix (a third of the work). Only for drawing: game rules read bounds().
  Bounds drawBounds() const;

  /// The world box around a local box carried by a local-to-world matrix.
  static Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);
};

}  // namespace engine
