#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A collider's shape placed in the world with the scale already applied:
/// a box, a sphere or a capsule. Queries and bounds work on this, so they
/// see the current transforms without waiting for a physics step.
struct WorldShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Sphere;
  /// Centre of the shape in the world.
  Vector3 center;
  /// World rotation of the shape (the box's axes, the capsule's frame).
  Quaternion rotation;
  /// Box: half size along its own axes.
  Vector3 halfExtents;
  /// Sphere and capsule radius.
  float radius = 0.0f;
  /// Capsule: half the distance between the centres of its end spheres.
  float halfSegment = 0.0f;
  /// Capsule: its long axis in the world (unit length).
  Vector3 axis = Vector3::up();

  /// The world-space box around the shape.
  Bounds bounds() const;
  /// The point of the shape nearest to p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  /// True when the shape and the sphere share a point (touching counts).
  bool OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;
  /// First crossing of a ray that starts outside the shape, within
  /// maxDistance. A ray that starts inside hits nothing, as in the
  /// mainstream engines. direction must be unit length.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const;
};

}  // namespace engine
