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

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const Bounds b = bounds();
  const auto layerBit = static_cast<int>(1u << static_cast<unsigned>(gameObject().layer()));
  for (const Camera* cam : Camera::allCameras()) {
    if ((cam->cullingMask & layerBit) != 0 && cam->IsVisible(b)) return true;
  }
  return false;
}

}  // namespace engine
