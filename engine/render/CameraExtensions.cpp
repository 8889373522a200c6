/*
 * Widens a camera's view in place when the screen is narrower than the wanted shape, so each
 * further call on a still narrow screen widens it again.
 */
#include "engine/render/CameraExtensions.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraExtensions::ZoomOutToAdjustWidth(Camera& camera, const Vector2& idealSize) {
  if (idealSize.x <= 0.0f || idealSize.y <= 0.0f) return;
  const float scale = camera.aspect() / (idealSize.x / idealSize.y);
  if (!(scale < 1.0f) || scale <= 0.0f) return;
  if (camera.orthographic) {
    // A screen aspect of 0.5 against an ideal of 1 gives scale 0.5, so size 5 becomes 10.
    camera.orthographicSize /= scale;
  } else {
    const float half = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
    camera.fieldOfView = 2.0f * std::atan(std::tan(half) / scale) * Mathf::Rad2Deg;
  }
}

}  // namespace engine
