#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// Scalar helpers with the game's conventions (degrees, clamped lerps).
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;

  /// Clamps value into [min, max].
  static float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
  /// Clamps value into [0, 1].
  static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
  /// Linear interpolation with t clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  /// Linear interpolation without clamping t.
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where value lies between a and b, clamped to [0, 1].
  static float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
  }
  /// Moves current towards target by at most maxDelta.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  /// Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  /// Wraps t into [0, length).
  static float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  /// True when a and b differ by less than a relative epsilon.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
  }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace engine
