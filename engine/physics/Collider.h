#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

/// A shape that takes part in physics: it collides, or as a trigger it
/// reports what passes through it. A collider with no Rigidbody on its
/// object or above it is static; the colliders below one Rigidbody move
/// with that body as one compound. The transform's world scale applies, also
/// when it changes later. Switching the collider off (or its object) takes
/// it out of the world at once, and every trigger it was inside hears an
/// exit.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  /// A trigger reports overlaps instead of being solid.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  /// The world-space box around the collider, from the current transforms.
  Bounds bounds() const { return worldShape().bounds(); }
  /// The nearest Rigidbody on this object or above it, or null (static).
  Rigidbody* attachedRigidbody() const;
  /// The point of the collider nearest to position (position when inside).
  Vector3 ClosestPoint(const Vector3& position) const { return worldShape().ClosestPoint(position); }
  /// The shape in world space, scale applied.
  virtual WorldShape worldShape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnLayerChanged() final;

 protected:
  Collider() = default;
  /// A subclass changed its shape: rebuild it in the world.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  bool registered_ = false;
};

}  // namespace engine
