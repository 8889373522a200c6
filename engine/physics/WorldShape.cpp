/*
 * Answers geometry questions about one sphere, capsule or box in world space: its bounds, its
 * closest point to a position, overlap with a sphere and the first hit of a ray. Each shape is
 * handled by its kind, a capsule being a segment with a radius, and the overlap test builds on
 * ClosestPoint. The formulas take axis and the ray direction to be of unit length. A ray that
 * starts inside a shape does not hit it.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A segment this short counts as the point a, which keeps the division below away from zero.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Nearest non-negative crossing of a ray with a sphere, for an origin outside it.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  // With d of unit length the crossings solve t*t + 2*b*t + cc = 0, and the smaller root is the
  // entry. From (0, 0, -5) along +z at a unit sphere around zero, b is -5, cc 24, disc 1 and the
  // hit 4.
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = m.sqrMagnitude() - r * r;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  float hit = -b - std::sqrt(disc);
  if (hit < 0.0f) return false;
  t = hit;
  return true;
}

// Crossing of a ray with the open side of a capsule's cylinder.
bool RayCylinderSide(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& axis,
                     float halfSegment, float r, float& t) {
  Vector3 m = o - a;
  // Without their parts along the axis, the ray meets a circle. dPerp may be shorter than 1, so qa
  // stays in the quadratic.
  Vector3 dPerp = d - axis * Vector3::Dot(d, axis);
  Vector3 mPerp = m - axis * Vector3::Dot(m, axis);
  float qa = dPerp.sqrMagnitude();
  if (qa < 1e-12f) return false;  // parallel to the axis: only the caps can be hit
  float qb = Vector3::Dot(mPerp, dPerp);
  float qc = mPerp.sqrMagnitude() - r * r;
  float disc = qb * qb - qa * qc;
  if (disc < 0.0f) return false;
  float hit = (-qb - std::sqrt(disc)) / qa;
  if (hit < 0.0f) return false;
  // The caller passes the segment's middle as a, so the side reaches halfSegment both ways;
  // crossings beyond it are left to the caps.
  float along = Vector3::Dot(m + d * hit, axis);
  if (std::fabs(along) > halfSegment) return false;
  t = hit;
  return true;
}

}  // namespace

Bounds WorldShape::bounds() const {
  Vector3 ext;
  switch (kind) {
    case Kind::Sphere: ext = Vector3::one() * radius; break;
    case Kind::Capsule: {
      Vector3 a = axis * halfSegment;
      ext = Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} + Vector3::one() * radius;
      break;
    }
    case Kind::Box: {
      Vector3 r = rotation * Vector3::right() * halfExtents.x;
      Vector3 u = rotation * Vector3::up() * halfExtents.y;
      Vector3 f = rotation * Vector3::forward() * halfExtents.z;
      // Sums the reach of the three turned half edges per world axis. Half extents of 1 turned 45
      // degrees about y reach about 1.41 in x and z, and 1 in y.
      ext = {std::fabs(r.x) + std::fabs(u.x) + std::fabs(f.x), std::fabs(r.y) + std::fabs(u.y) + std::fabs(f.y),
             std::fabs(r.z) + std::fabs(u.z) + std::fabs(f.z)};
      break;
    }
  }
  return Bounds(center, ext * 2.0f);
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
  switch (kind) {
    case Kind::Sphere: {
      Vector3 d = p - center;
      float m = d.magnitude();
      // A point inside is its own closest point, and returning it early avoids dividing by zero at
      // the centre.
      return m <= radius ? p : center + d * (radius / m);
    }
    case Kind::Capsule: {
      Vector3 s = ClosestOnSegment(center - axis * halfSegment, center + axis * halfSegment, p);
      Vector3 d = p - s;
      float m = d.magnitude();
      return m <= radius ? p : s + d * (radius / m);
    }
    case Kind::Box: {
      Vector3 local = Quaternion::Inverse(rotation) * (p - center);
      Vector3 clamped{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                      std::clamp(local.y, -halfExtents.y, halfExtents.y),
                      std::clamp(local.z, -halfExtents.z, halfExtents.z)};
      return center + rotation * clamped;
    }
  }
  return center;
}

bool WorldShape::OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
  return (ClosestPoint(sphereCenter) - sphereCenter).sqrMagnitude() <= sphereRadius * sphereRadius;
}

bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
  float t = std::numeric_limits<float>::infinity();
  switch (kind) {
    case Kind::Sphere: {
      if ((origin - center).sqrMagnitude() < radius * radius) return false;
      if (!RaySphere(origin, direction, center, radius, t)) return false;
      normal = (origin + direction * t - center).normalized();
      break;
    }
    case Kind::Capsule: {
      Vector3 a = center - axis * halfSegment, b = center + axis * halfSegment;
      if ((ClosestOnSegment(a, b, origin) - origin).sqrMagnitude() < radius * radius) return false;
      float hit;
      if (RayCylinderSide(origin, direction, center, axis, halfSegment, radius, hit)) t = std::min(t, hit);
      // Whole spheres can stand in for the caps: their inner halves lie within the cylinder, so
      // the minimum is still the outer surface.
      if (RaySphere(origin, direction, a, radius, hit)) t = std::min(t, hit);
      if (RaySphere(origin, direction, b, radius, hit)) t = std::min(t, hit);
      if (!std::isfinite(t)) return false;
      Vector3 p = origin + direction * t;
      normal = (p - ClosestOnSegment(a, b, p)).normalized();
      break;
    }
    case Kind::Box: {
      Quaternion inv = Quaternion::Inverse(rotation);
      Vector3 o = inv * (origin - center), d = inv * direction;
      const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
      const float ea[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
      float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
      int nearAxis = 0;
      float nearSign = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(da[i]) < 1e-12f) {
          if (oa[i] < -ea[i] || oa[i] > ea[i]) return false;
          continue;
        }
        // The ray is inside the box while it is between both faces on all axes, so the latest
        // entry must not pass the earliest exit. From x = -5 along +x with a half extent of 1, t1
        // is 4 and t2 is 6, entering through the negative face.
        float t1 = (-ea[i] - oa[i]) / da[i], t2 = (ea[i] - oa[i]) / da[i];
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
          std::swap(t1, t2);
          sign = 1.0f;
        }
        if (t1 > tNear) {
          tNear = t1;
          nearAxis = i;
          nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
      }
      if (tNear < 0.0f) return false;  // starts inside (or the box is behind)
      t = tNear;
      Vector3 n;
      (nearAxis == 0 ? n.x : nearAxis == 1 ? n.y : n.z) = nearSign;
      normal = rotation * n;
      break;
    }
  }
  // distance is written only on a hit, while normal may already have changed when this returns
  // false.
  if (t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
