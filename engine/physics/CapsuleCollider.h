#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder with round ends along one local axis.
class CapsuleCollider final : public Collider {
 public:
  /// Centre of the capsule in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  /// Radius before scale; the larger of the two cross axes' scales applies.
  float radius() const { return radius_; }
  void SetRadius(float value);
  /// Full height, end to end, before scale (never less than two radii).
  float height() const { return height_; }
  void SetHeight(float value);
  /// The long axis: 0 = x, 1 = y, 2 = z.
  int direction() const { return direction_; }
  void SetDirection(int value);

  WorldShape worldShape() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
