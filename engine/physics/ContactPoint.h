#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

/// One point where two colliders touch, seen from one of them.
struct ContactPoint {
  /// The point in the world, between the two surfaces.
  Vector3 point;
  /// Unit normal pointing from the other collider towards this one.
  Vector3 normal;
  /// Distance between the surfaces; negative while they overlap.
  float separation = 0.0f;
  /// The collider of the side that receives the contact.
  Ref<Collider> thisCollider;
  /// The collider it touched.
  Ref<Collider> otherCollider;
};

}  // namespace engine
