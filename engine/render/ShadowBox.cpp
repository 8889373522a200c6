#include "engine/render/ShadowBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

ShadowBox::ShadowBox(const Vector3& focus, const Vector3& lightForward, float radius, int mapSize) : radius_(radius) {
  Vector3 up = std::fabs(lightForward.y) > 0.99f ? Vector3::forward() : Vector3::up();
  view_ = Matrix4x4::TRS(Vector3::zero(), Quaternion::LookRotation(lightForward, up), Vector3::one()).inverse();
  // Snap to whole shadow texels so the edges do not crawl as the camera moves.
  Vector3 f = view_.MultiplyPoint3x4(focus);
  float texel = 2.0f * radius / static_cast<float>(std::max(1, mapSize));
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  min_ = {f.x - radius, f.y - radius, f.z - kDepthReach};
  max_ = {f.x + radius, f.y + radius, f.z + kDepthReach};
  viewProjection_ = Matrix4x4::Ortho(min_.x, max_.x, min_.y, max_.y, min_.z, max_.z) * view_;
}

Vector3 ShadowBox::FocusFor(const Camera& camera) {
  Vector3 eye = camera.transform().position(), fwd = camera.transform().forward();
  // Where the view's centre meets the ground, however high the camera has
  // stepped back (within its far plane).
  float along = fwd.y < -0.05f ? std::min(eye.y / -fwd.y, camera.farClipPlane) : 25.0f;
  Vector3 focus = eye + fwd * along;
  focus.y = 0;
  return focus;
}

ShadowBox ShadowBox::For(const Camera& camera, const Light& light, int mapSize) {
  return ShadowBox(FocusFor(camera), light.transform().forward(), light.shadowDistance * 0.6f, mapSize);
}

Bounds ShadowBox::ShadowReach(const Bounds& caster, const Vector3& lightForward, float floorY) {
  // A light from below or along the ground throws shadows no floor stops:
  // as far as the map's depth reaches.
  const float down = -lightForward.y;
  const float top = caster.center.y + caster.extents.y;
  const float length = down > 0.01f ? std::min((top - floorY) / down, 2.0f * kDepthReach) : 2.0f * kDepthReach;
  Bounds reach = caster;
  if (length <= 0) return reach;
  // The caster swept along the light is inside the box of its two ends.
  const Vector3 shift = lightForward * length;
  reach.Encapsulate(Bounds(caster.center + shift, caster.extents * 2.0f));
  return reach;
}

bool ShadowBox::Overlaps(const Bounds& world) const {
  // The world box seen from the light: its centre moved, its half-size
  // spread over the light's axes by the absolute rotation.
  Vector3 c = view_.MultiplyPoint3x4(world.center);
  const Vector3& e = world.extents;
  float reach[3];
  for (int row = 0; row < 3; ++row) {
    reach[row] = std::fabs(view_.at(row, 0)) * e.x + std::fabs(view_.at(row, 1)) * e.y + std::fabs(view_.at(row, 2)) * e.z;
  }
  return c.x + reach[0] >= min_.x && c.x - reach[0] <= max_.x && c.y + reach[1] >= min_.y &&
         c.y - reach[1] <= max_.y && c.z + reach[2] >= min_.z && c.z - reach[2] <= max_.z;
}

}  // namespace engine
