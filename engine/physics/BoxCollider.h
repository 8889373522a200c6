#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider: a box of size around center, in the object's local space.
class BoxCollider final : public Collider {
 public:
  /// Centre of the box in the object's local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& value);
  /// Full size of the box along the object's local axes (before scale).
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& value);

  WorldShape worldShape() const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
