#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

/// Helpers that act on a camera.
class CameraExtensions {
 public:
  /// Widens the view of a screen narrower than idealSize (width, height) so
  /// that the ideal width stays in view. scale = screen aspect / ideal
  /// aspect; only below 1 does anything change: an orthographic size is
  /// divided by scale, a perspective field of view becomes
  /// 2 atan(tan(fov / 2) / scale).
  static void ZoomOutToAdjustWidth(Camera& camera, const Vector2& idealSize);
};

}  // namespace engine
