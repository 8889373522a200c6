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

// Where the figure stands and how upright, read through what holds it (its
// crowd) rather than from the figure's own world pose: a figure whose world
// pose nobody asks for is left alone when its crowd walks on, so a few
// hundred walking crowds do not have to tell every figure they moved.
void FigurePose(const engine::Transform& figure, Vector3& at, float& upY) {
  if (const engine::Transform* holder = figure.parent()) {
    at = holder->TransformPoint(figure.localPosition());
    upY = (holder->rotation() * (figure.localRotation() * Vector3::up())).y;
    return;
  }
  at = figure.position();
  upY = figure.up().y;
}
}  // namespace

void GroundShadow::LateUpdate() { Place(transform(), lifted_); }

void GroundShadow::Place(engine::Transform& disc, bool& lifted) {
  engine::Transform* figure = disc.parent();
  if (!figure) return;
  Vector3 at;
  float upY = 1.0f;
  FigurePose(*figure, at, upY);
  // Parked figures (far below the city) and walking ones keep the disc as built.
  const bool flying = at.y > kOnGround || upY < kUpright;
  if (!flying || at.y < -kOnGround) {
    if (lifted) {
      disc.SetLocalPosition({0, Lift, 0});
      disc.SetLocalRotation(engine::Quaternion::identity());
      disc.SetLocalScale(Vector3::one());
      lifted = false;
    }
    return;
  }
  lifted = true;
  disc.SetPositionAndRotation({at.x, Lift, at.z}, engine::Quaternion::identity());
  const float shrink = std::clamp(1.0f - at.y / FadeHeight, kSmallest, 1.0f);
  // The figure's own scale is carried by the parent; keep the disc its size on the ground.
  const Vector3 parentScale = figure->lossyScale();
  disc.SetLocalScale({shrink / std::max(parentScale.x, 1e-4f), 1.0f, shrink / std::max(parentScale.z, 1e-4f)});
}
