/*
 * Provides the 3D vector arithmetic that the rotation, matrix and bounds code builds on.
 * Operations return new values, except the compound assignments, which change the vector in place.
 * Functions that divide by a length check for tiny input first and return a zero vector, a zero
 * angle or the target, so callers can test for those results. The plain division operators make no
 * such check.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

/// A 3D vector in the engine's left-handed frame: +x right, +y up, +z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Explicit, as is the conversion back, which drops z; neither can happen unnoticed.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Compares components exactly, without tolerance, so computed results that differ by rounding
  // are unequal.
  constexpr bool operator==(const Vector3&) const = default;
  constexpr explicit operator Vector2() const { return {x, y}; }

  /// Length of the vector.
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  /// Squared length; cheaper for comparisons.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// Unit vector in the same direction, or zero for a tiny vector.
  Vector3 normalized() const {
    float m = magnitude();
    // The quaternion code relies on getting an exact zero here: it tests for squared length 0 to
    // detect a direction it cannot use.
    return m > 1e-5f ? *this / m : Vector3{};
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Order matters, as swapping the arguments flips the sign. Right cross up gives forward:
    // (1,0,0) and (0,1,0) yield (0,0,1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  /// Linear interpolation with t clamped to [0, 1].
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    // Values of t outside [0, 1] extrapolate: 1.5 lands half the distance beyond b.
    return a + (b - a) * t;
  }
  /// Moves current towards target by at most maxDistanceDelta.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift on arrival. The zero test
    // also covers a negative step, where 0 / 0 would otherwise follow.
    if (m <= maxDistanceDelta || m == 0.0f) return target;
    return current + d / m * maxDistanceDelta;
  }
  /// Unsigned angle between two vectors in degrees.
  static float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float c = Dot(from, to) / denom;
    // Rounding can carry the cosine of parallel vectors slightly past 1, and acos would return
    // NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29577951308232f;
  }
  /// Angle from 'from' to 'to' around 'axis', signed by the engine's handedness.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Turning from forward to right about up is +90, because their cross product points along +y.
    // This matches a positive y Euler angle. A dot product of 0 counts as positive.
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
    // (2,0,0) gives 2 * 6 / 4 = 3 along x.
    float s = Dot(onNormal, onNormal);
    return s < 1e-15f ? Vector3{} : onNormal * (Dot(v, onNormal) / s);
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // With a near-zero normal the projection is zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    // Comparing squares spares the square root for vectors already short enough. Clamping (3,4,0)
    // to 2 gives (1.2,1.6,0).
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
  }
  // Works per component, so the result may equal neither input: (1,5,0) and (2,3,0) give (1,3,0).
  // Bounds uses this to find box corners.
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace engine
