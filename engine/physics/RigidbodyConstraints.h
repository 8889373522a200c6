#pragma once

namespace engine {

/// Axes a Rigidbody may not move along or turn about. The values are the
/// usual engine flags, so 4 + 16 + 64 = 84 keeps the height and stays upright.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

/// True when every flag of f is set in c.
constexpr bool HasConstraint(RigidbodyConstraints c, RigidbodyConstraints f) {
  return (static_cast<int>(c) & static_cast<int>(f)) == static_cast<int>(f);
}

}  // namespace engine
