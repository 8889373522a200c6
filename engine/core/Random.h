#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The running engine's shared random stream. All game randomness goes
/// through here (or a RandomGenerator of its own), so a seed fixes a match.
class Random {
 public:
  /// Restarts the shared stream from a seed.
  static void InitState(uint64_t seed);
  /// A float in [0, 1], both ends included.
  static float value();
  /// An integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  /// A float in [min, max], both ends included.
  static float Range(float min, float max);
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
};

}  // namespace engine
