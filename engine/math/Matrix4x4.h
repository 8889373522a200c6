#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A 4x4 matrix stored column-major (m[col * 4 + row]), as GL expects.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  /// Translation, rotation and scale in that order of application: scale first.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  /// Perspective projection to GL clip space, looking down +z (left-handed view space).
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  /// Orthographic projection to GL clip space, looking down +z.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  /// General inverse; the identity for a singular matrix.
  Matrix4x4 inverse() const;
  /// Transforms a point with the perspective divide.
  Vector3 MultiplyPoint(const Vector3& p) const;
  /// Transforms a point by the affine part only.
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  /// Transforms a direction (no translation).
  Vector3 MultiplyVector(const Vector3& v) const;
};

}  // namespace engine
