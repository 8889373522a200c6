/*
 * Builds rotations from axes, angles, Euler triples and directions, blends between them, and turns
 * them back into Euler angles. Angles are degrees at the interface and radians inside. A
 * quaternion and its negation are the same rotation, which is why the blending and angle code
 * looks at the sign of the dot product. Degenerate input, such as a zero axis or zero direction,
 * falls back to the identity instead of dividing by zero.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Wraps an angle into [0, 360). The last check matters for tiny negatives: -1e-6 + 360 rounds to
// exactly 360 in float and must become 0.
float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Quaternion from the orthonormal basis (right, up, forward) as matrix columns.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves for a component that is large enough to divide by, then derives the others
  // from it. The identity has trace 3, so s = 4 and w = 1. A half turn about x has trace -1 and
  // takes the next branch, where s = 4 and x = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // y * x * z multiplied out: animation samples this thousands of times a frame.
  // Most calls turn about one axis: an angle of zero (either sign) needs no
  // sine or cosine, and gives the very same bits they would.
  const float k = Mathf::Deg2Rad * 0.5f;
  auto sinCos = [](float a, float& s, float& c) {
    if (a == 0.0f) {
      s = a;
      c = 1.0f;
    } else {
      s = std::sin(a);
      c = std::cos(a);
    }
  };
  float sx, cx, sy, cy, sz, cz;
  sinCos(xDeg * k, sx, cx);
  sinCos(yDeg * k, sy, cy);
  sinCos(zDeg * k, sz, cz);
  // The product of the y and x rotations; the return line multiplies it by the z rotation on the
  // right, so z acts first.
  const float mw = cy * cx, mx = cy * sx, my = sy * cx, mz = -sy * sx;
  return {mx * cz + my * sz, my * cz - mx * sz, mw * sz + mz * cz, mw * cz - mz * sz};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  // The order up, then forward gives +x for the default axes; swapping them would mirror the
  // basis.
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) {
    // Forward is parallel to up: any right axis perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::back(), f).normalized();
  }
  // Already unit length, since f and r are perpendicular unit vectors.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite vectors have no unique axis and a vanishing cross product, so any perpendicular will
  // do. The up axis steps in when a lies along x.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalising this gives the half angle without trigonometry: for a right angle the cross
  // product has length 1 and w is 1, so both become 0.707, the sine and cosine of 45 degrees.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosTheta = Dot(a, b);
  // Negating one end keeps its rotation but makes the blend take the shorter way round.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations would divide by a sine close to zero, and a straight blend is almost
  // identical there.
  if (cosTheta > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(cosTheta);
  float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
      .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, bIn) < 0.0f ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // A 90 degree gap with a limit of 30 gives t = 1/3. The cap at 1 prevents overshoot.
  return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Gaps below roughly 0.16 degrees report as 0, so RotateTowards then snaps to its target.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  Vector3 r = *this * Vector3::right();
  Vector3 u = *this * Vector3::up();
  Vector3 f = *this * Vector3::forward();
  // Rounding can push the value just past 1, where asin gives NaN.
  float sinX = std::clamp(-f.y, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Near the poles the cosine of x approaches zero and with it both arguments of each atan2 here,
  // so yaw and roll can no longer be told apart.
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(f.x, f.z);
    ez = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    ey = std::atan2(-r.z, r.x);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
          WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

}  // namespace engine
