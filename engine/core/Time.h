#pragma once

#include <cstdint>

namespace engine {

/// The running engine's clocks, read the way game code expects them. Inside
/// FixedUpdate, deltaTime is the fixed step and time is the fixed-step clock.
class Time {
 public:
  /// Scaled seconds since the last frame (the fixed step inside FixedUpdate).
  static float deltaTime();
  /// Real seconds since the last frame.
  static float unscaledDeltaTime();
  /// Scaled seconds since start-up at the start of this frame.
  static float time();
  /// The same in double precision.
  static double timeAsDouble();
  /// Real seconds since start-up.
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  /// Real seconds since start-up (alias kept for readability at call sites).
  static float realtimeSinceStartup();
  /// Game time of the physics step.
  static float fixedTime();
  /// Length of a physics step (0.02 s).
  static float fixedDeltaTime();
  /// Frames started since start-up; the first frame is 1.
  static int64_t frameCount();
  /// How fast game time runs against real time (1 = normal, 0 = paused).
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace engine
