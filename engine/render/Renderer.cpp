#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Bounds Renderer::TransformBounds(const Matrix4x4& m, const Bounds& local) {
  // The eight corners through one matrix; the box of the result holds the
  // rotated box.
  Bounds out(m.MultiplyPoint3x4(local.center), Vector3::zero());
  const Vector3& e = local.extents;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = local.center + Vector3{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

Bounds Renderer::bounds() const { return TransformBounds(transform().localToWorldMatrix(), localBounds); }

namespace {
// The same box as TransformBounds up to rounding, from the centre and the
// absolute matrix instead of eight corners.
Bounds QuickBounds(const Matrix4x4& m, const Bounds& local) {
  Bounds out;
  out.center = m.MultiplyPoint3x4(local.center);
  const Vector3& e = local.extents;
  out.extents = {std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
                 std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
                 std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
  return out;
}

// Far above the few ulps the two ways of building the box differ by, so a
// sure answer of the quick test is the exact test's answer.
constexpr float kQuickTolerance = 1e-4f;
}  // namespace

Bounds Renderer::drawBounds() const {
  const Bounds* local = matrixCarriedBounds();
  return local ? QuickBounds(transform().localToWorldMatrix(), *local) : bounds();
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const auto layerBit = static_cast<int>(1u << static_cast<unsigned>(gameObject().layer()));
  const Bounds* local = matrixCarriedBounds();
  if (!local) {
    const Bounds b = bounds();
    for (const Camera* cam : Camera::allCameras()) {
      if ((cam->cullingMask & layerBit) != 0 && cam->IsVisible(b)) return true;
    }
    return false;
  }
  // Most renderers are plainly in or out of view; only those at a frustum
  // edge need the exact box the rules have always been decided on.
  const Matrix4x4& m = transform().localToWorldMatrix();
  const Bounds quick = QuickBounds(m, *local);
  for (const Camera* cam : Camera::allCameras()) {
    if ((cam->cullingMask & layerBit) == 0) continue;
    switch (cam->Classify(quick, kQuickTolerance)) {
      case Camera::Cull::Inside:
        return true;
      case Camera::Cull::Outside:
        break;
      case Camera::Cull::Unsure:
        if (cam->IsVisible(TransformBounds(m, *local))) return true;
        break;
    }
  }
  return false;
}

}  // namespace engine
