#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A small, fast and portable random generator (PCG32). The same seed gives
/// the same numbers on every machine, which std's distributions do not.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  /// Restarts the sequence from a seed.
  void Seed(uint64_t seed);
  /// 32 random bits.
  uint32_t NextUInt();
  /// A float in [0, 1], both ends included.
  float Value();
  /// An integer in [min, max); min when max <= min.
  int Range(int min, int max);
  /// A float in [min, max], both ends included.
  float Range(float min, float max);
  /// A point inside the unit sphere.
  Vector3 InsideUnitSphere();
  /// A point on the unit sphere.
  Vector3 OnUnitSphere();
  /// A point inside the unit circle.
  Vector2 InsideUnitCircle();
  /// A uniformly distributed rotation.
  Quaternion Rotation();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace engine
