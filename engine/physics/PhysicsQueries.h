#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletWorld;
class Collider;

/// The scene queries: the broadphase finds the candidates, each collider's
/// exact shape decides. The caller brings the broadphase up to date first.
class PhysicsQueries {
 public:
  explicit PhysicsQueries(BulletWorld& bullet) : bullet_(bullet) {}

  /// See Physics::OverlapSphere; the colliders replace what results held.
  void OverlapSphere(const Vector3& center, float radius, int layerMask,
                     std::vector<Collider*>& results) const;
  /// See Physics::RaycastAll; dir is of unit length, length above zero. The
  /// hits replace what results held.
  void RaycastAll(const Vector3& origin, const Vector3& dir, float length, int layerMask,
                  std::vector<RaycastHit>& results) const;

 private:
  BulletWorld& bullet_;
};

}  // namespace engine
