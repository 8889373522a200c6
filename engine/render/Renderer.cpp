#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Bounds Renderer::bounds() const {
  // Transform the eight corners; the box of the result holds the rotated box.
  Bounds out(transform().TransformPoint(localBounds.center), Vector3::zero());
  Vector3 e = localBounds.extents;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = localBounds.center + Vector3{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
    out.Encapsulate(transform().TransformPoint(corner));
  }
  return out;
}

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
