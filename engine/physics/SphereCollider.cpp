/*
 * Stores a local centre and radius, reports each change through ShapeChanged, and builds the
 * world-space sphere from the current transform on every call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

WorldShape SphereCollider::worldShape() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  WorldShape out;
  out.kind = WorldShape::Kind::Sphere;
  out.center = t.TransformPoint(center_);
  out.rotation = t.rotation();
  // Absolute values keep mirrored scales positive: 0.5 under (1, -3, 2) gives 1.5.
  out.radius = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return out;
}

}  // namespace engine
