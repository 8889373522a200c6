#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a ray met a collider.
struct RaycastHit {
  /// The collider hit (null once it is gone).
  Collider* collider() const { return collider_.Get(); }
  /// Its Rigidbody, or null for a static collider.
  Rigidbody* rigidbody() const;
  /// Its transform (null once it is gone).
  Transform* transform() const;
  /// The point on the surface.
  Vector3 point;
  /// The surface normal at that point.
  Vector3 normal;
  /// Distance from the ray's origin.
  float distance = 0.0f;

  RaycastHit() = default;
  /// Made by the physics queries.
  explicit RaycastHit(Collider* hit);

 private:
  Ref<Collider> collider_;
};

}  // namespace engine
