/*
 * Reduces the local capsule and the object's scale to a world-space centre, axis, radius and half
 * segment; an accepted setter call stores its value before reporting the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  // The direction indexes the scale array in worldShape, so a value outside 0 to 2 must not be
  // stored.
  if (value < 0 || value > 2) {
    Log::Error("A capsule's direction must be 0 (x), 1 (y) or 2 (z).");
    return;
  }
  direction_ = value;
  ShapeChanged();
}

WorldShape CapsuleCollider::worldShape() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  const float sa[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  const auto d = static_cast<size_t>(direction_);
  const float along = sa[d];
  const float across = std::max(sa[(d + 1) % 3], sa[(d + 2) % 3]);
  const Vector3 localAxis = d == 0 ? Vector3::right() : d == 1 ? Vector3::up() : Vector3::forward();

  WorldShape out;
  out.kind = WorldShape::Kind::Capsule;
  out.center = t.TransformPoint(center_);
  // The shape's own frame has the long axis as its y, whichever local axis it is.
  out.rotation = t.rotation() * Quaternion::FromToRotation(Vector3::up(), localAxis);
  out.axis = out.rotation * Vector3::up();
  out.radius = std::fabs(radius_) * across;
  // Height includes the round ends, so one radius comes off each half: height 2 and radius 0.5 at
  // scale 1 leave 0.5. Heights under two radii clamp to 0, a sphere.
  out.halfSegment = std::max(0.0f, std::fabs(height_) * along * 0.5f - out.radius);
  return out;
}

}  // namespace engine
