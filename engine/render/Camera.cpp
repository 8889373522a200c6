/*
 * Converts points between world, viewport and pixel space and tests boxes against the view volume,
 * using the transform, the lens fields and the current screen size. The pixel conversions are
 * built on the viewport ones, so a change to WorldToViewportPoint needs its inverse in
 * ViewportToWorldPoint. IsVisible and Classify read the planes that Frustum caches. OnEnable and
 * OnDisable keep the camera listed in the engine's CameraRegistry, which main() and allCameras()
 * read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraRegistry.h"

namespace engine {
namespace {

struct Plane {
  float a, b, c, d;
};

// Gribb-Hartmann: the six clip planes of a view-projection matrix.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
  auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](const std::array<float, 4>& x, const std::array<float, 4>& y, float s) {
    return Plane{x[0] + s * y[0], x[1] + s * y[1], x[2] + s * y[2], x[3] + s * y[3]};
  };
  // A clip-space point is inside when -w <= x, y, z <= w, and each plane is one of these
  // inequalities written with matrix rows: w + x >= 0 gives r3 + r0. Inside is the positive side.
  // The planes are not normalised, so their values are not world distances.
  return {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
}

}  // namespace

Camera::~Camera() {
  // Find is used because Current would make a registry just to remove from it. Removing a camera
  // that OnDisable already took out does nothing.
  if (CameraRegistry* r = CameraRegistry::Find()) r->Remove(*this);
}

Camera* Camera::main() {
  for (Camera* c : allCameras()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
  static const std::vector<Camera*> kNone;
  const CameraRegistry* r = CameraRegistry::Find();
  return r ? r->cameras() : kNone;
}

void Camera::OnEnable() { CameraRegistry::Current().Add(*this); }

void Camera::OnDisable() {
  if (CameraRegistry* r = CameraRegistry::Find()) r->Remove(*this);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  int h = pixelHeight();
  // A screen without height counts as square, which avoids a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The object's scale is left out, so scaling it does not stretch the view; WorldToViewportPoint
  // ignores it too.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  // Straight from the camera frame: cheaper and steadier than the matrices,
  // and rules call this for every crowd.
  const Transform& t = transform();
  const Vector3 view = Quaternion::Inverse(t.rotation()) * (world - t.position());
  float halfHeight = orthographicSize;
  float depth = 1.0f;
  if (!orthographic) {
    halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    depth = view.z;
    // A point behind the camera divides by a negative depth and comes out
    // mirrored, as a projection does.
    if (std::fabs(depth) < 1e-12f) depth = depth < 0.0f ? -1e-12f : 1e-12f;
  }
  const float halfWidth = halfHeight * aspect();
  // With a 60 degree field of view halfHeight is tan(30) = 0.577, so a point 5.77 above the axis
  // at depth 10 gives y = (1 + 1) / 2 = 1, the top edge. The returned z is view.z because depth is
  // fixed at 1 for an orthographic camera.
  return {(view.x / (halfWidth * depth) + 1.0f) * 0.5f, (view.y / (halfHeight * depth) + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
  } else {
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view widens with depth, so at z = 0 every viewport point lands on the camera's own
    // position.
    view = {nx * t * aspect() * viewport.z, ny * t * viewport.z, viewport.z};
  }
  return transform().position() + transform().rotation() * view;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
  return {s.x / w, s.y / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
  // Two depths on the same pixel give the right ray for both projections. The origin lies on the
  // near plane, not at the camera.
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
  origin = nearPoint;
  direction = (farPoint - nearPoint).normalized();
}

const std::array<std::array<float, 4>, 6>& Camera::Frustum() const {
  // Many renderers ask every frame; the planes change only when the camera does.
  FrustumKey key{transform().version(), fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize,
                 aspect()};
  // The key must hold every input of the two matrices; one left out would leave stale planes after
  // it changes.
  if (!(key == frustumKey_)) {
    frustumKey_ = key;
    // The view matrix applies first, so the planes come out in world space and boxes need no
    // transform.
    auto planes = FrustumPlanes(projectionMatrix() * worldToCameraMatrix());
    for (size_t i = 0; i < planes.size(); ++i) frustum_[i] = {planes[i].a, planes[i].b, planes[i].c, planes[i].d};
  }
  return frustum_;
}

bool Camera::IsVisible(const Bounds& bounds) const {
  Vector3 c = bounds.center, e = bounds.extents;
  for (const auto& plane : Frustum()) {
    Plane p{plane[0], plane[1], plane[2], plane[3]};
    float dist = p.a * c.x + p.b * c.y + p.c * c.z + p.d;
    // This is the box's reach along the plane's normal, so dist + radius belongs to its innermost
    // corner. For the plane x >= 0, a box at x = -2 with extent 1 gives -1 and is out; with extent
    // 3 it gives 1 and passes.
    float radius = e.x * std::fabs(p.a) + e.y * std::fabs(p.b) + e.z * std::fabs(p.c);
    if (dist + radius < 0.0f) return false;
  }
  return true;
}

// Inside means that IsVisible would say true, not that the box is wholly contained: reach is the
// same innermost-corner value, so a box cut by a plane can be Inside.
Camera::Cull Camera::Classify(const Bounds& bounds, float tolerance) const {
  const Vector3 c = bounds.center, e = bounds.extents;
  Cull result = Cull::Inside;
  for (const auto& p : Frustum()) {
    const float ax = std::fabs(p[0]), ay = std::fabs(p[1]), az = std::fabs(p[2]);
    const float reach = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] + e.x * ax + e.y * ay + e.z * az;
    // The size of the terms bounds the rounding of both this sum and the
    // exact test's.
    const float scale = ax * (std::fabs(c.x) + e.x) + ay * (std::fabs(c.y) + e.y) + az * (std::fabs(c.z) + e.z) +
                        std::fabs(p[3]);
    const float slack = tolerance * scale + 1e-6f;
    if (reach < -slack) return Cull::Outside;
    // The loop goes on after an unsure plane because a later one can still prove the box Outside.
    if (reach <= slack) result = Cull::Unsure;
  }
  return result;
}

}  // namespace engine
