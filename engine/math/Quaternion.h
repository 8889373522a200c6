#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A unit quaternion rotation. Euler angles are degrees applied z, then x,
/// then y; a positive x angle tips +z (forward) down, a positive y angle
/// turns +z towards +x.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  /// Rotation of angle degrees about axis.
  static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
  /// Rotation from Euler angles in degrees (z, then x, then y).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  /// Rotation whose forward is 'forward' and whose up is as close to 'up' as possible.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  /// Rotation that turns 'from' onto 'to'.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  /// Spherical interpolation, t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  /// Normalised linear interpolation, t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  /// Rotates from towards to by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  /// Inverse of a unit quaternion.
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  /// Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  /// The same rotation scaled to unit length.
  Quaternion normalized() const;

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  /// Rotates a vector.
  Vector3 operator*(const Vector3& v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
