/*
 * Builds the world-space box afresh on each request; the setters store their value first, then
 * report the change.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

WorldShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  Vector3 s = Vector3::Scale(size_, t.lossyScale());
  WorldShape out;
  out.kind = WorldShape::Kind::Box;
  out.center = t.TransformPoint(center_);
  out.rotation = t.rotation();
  // Mirroring makes a product negative, so signs are dropped: size 2 at scale -3 gives 3.
  out.halfExtents = Vector3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f;
  return out;
}

}  // namespace engine
