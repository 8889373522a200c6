#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider. Under a non-uniform scale it takes the largest axis,
/// as the mainstream engines do.
class SphereCollider final : public Collider {
 public:
  /// Centre of the sphere in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  /// The radius of a new sphere collider.
  static constexpr float kDefaultRadius = 0.5f;
  /// Radius before scale.
  float radius() const { return radius_; }
  void SetRadius(float value);

  WorldShape worldShape() const override;

 private:
  Vector3 center_;
  float radius_ = kDefaultRadius;
};

}  // namespace engine
