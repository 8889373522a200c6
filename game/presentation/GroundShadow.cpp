#include "game/presentation/GroundShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

namespace {
// A figure this close to the ground and this upright needs no correction.
constexpr float kOnGround = 0.05f;
constexpr float kUpright = 0.999f;
constexpr float kSmallest = 0.35f;
}  // namespace

void GroundShadow::LateUpdate() {
  engine::Transform* figure = transform().parent();
  if (!figure) return;
  const Vector3 at = figure->position();
  // Parked figures (far below the city) and walking ones keep the disc as built.
  const bool flying = at.y > kOnGround || figure->up().y < kUpright;
  if (!flying || at.y < -kOnGround) {
    if (lifted_) {
      transform().SetLocalPosition({0, Lift, 0});
      transform().SetLocalRotation(engine::Quaternion::identity());
      transform().SetLocalScale(Vector3::one());
      lifted_ = false;
    }
    return;
  }
  lifted_ = true;
  transform().SetPositionAndRotation({at.x, Lift, at.z}, engine::Quaternion::identity());
  const float shrink = std::clamp(1.0f - at.y / FadeHeight, kSmallest, 1.0f);
  // The figure's own scale is carried by the parent; keep the disc its size on the ground.
  const Vector3 parentScale = figure->lossyScale();
  transform().SetLocalScale({shrink / std::max(parentScale.x, 1e-4f), 1.0f, shrink / std::max(parentScale.z, 1e-4f)});
}
