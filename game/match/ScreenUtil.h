#pragma once

#include "engine/math/Vector3.h"

/// Where a world position sits against the main camera's view, in viewport
/// coordinates ((0, 0) bottom left, (1, 1) top right). A position behind
/// the camera has all three coordinates negated first, so it reads as far
/// off screen rather than mirrored into view. Without a main camera nothing
/// is on screen.
class ScreenUtil {
 public:
  /// Inside the view with a margin: x and y from -0.1 to 1.1.
  static bool IsInScreen(const engine::Vector3& position);
  /// Close enough for effects: x from -0.5 to 1.5, y from -0.5 to 1.45.
  static bool NeedEffect(const engine::Vector3& position);
  /// Far out: x <= -0.25, x >= 1.25, y <= -0.25 or y >= 1.15.
  static bool IsTooFarFromScreen(const engine::Vector3& position);

  /// The position as the rules read it: the main camera's viewport point,
  /// negated when behind the camera. False without a main camera.
  static bool ToViewport(const engine::Vector3& position, engine::Vector3& viewport);
  /// The three rules on a viewport point already in that form.
  static bool IsInScreenViewport(const engine::Vector3& viewport);
  static bool NeedEffectViewport(const engine::Vector3& viewport);
  static bool IsTooFarFromScreenViewport(const engine::Vector3& viewport);
};
