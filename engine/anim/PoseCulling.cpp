/*
 * Answers for a whole group of figures whether some camera sees their common box, walking the
 * cameras on the first question of a frame and giving later ones the stored answer.
 */
#include "engine/anim/PoseCulling.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

bool PoseCulling::IsSeen() const {
  const int64_t now = Time::frameCount();
  if (frame_ == now) return seen_;
  frame_ = now;
  seen_ = false;
  // Headless no frame is ever drawn: nobody sees the figures at all.
  if (!isActiveAndEnabled() || Application::isBatchMode()) return seen_;
  // Layer 3 gives 1 << 3 = 8, the bit a camera's mask must hold.
  const auto layerBit = static_cast<int>(1u << static_cast<unsigned>(gameObject().layer()));
  const Bounds world = Renderer::TransformBounds(transform().localToWorldMatrix(), localBounds);
  for (const Camera* cam : Camera::allCameras()) {
    if ((cam->cullingMask & layerBit) != 0 && cam->IsVisible(world)) {
      seen_ = true;
      break;
    }
  }
  return seen_;
}

}  // namespace engine
