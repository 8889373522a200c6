#include "engine/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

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
  return {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
}

}  // namespace

Camera* Camera::main() {
  for (Camera* c : Registry()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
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
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Matrix4x4 p = projectionMatrix();
  float cx = p.at(0, 0) * view.x + p.at(0, 1) * view.y + p.at(0, 2) * view.z + p.at(0, 3);
  float cy = p.at(1, 0) * view.x + p.at(1, 1) * view.y + p.at(1, 2) * view.z + p.at(1, 3);
  float w = p.at(3, 0) * view.x + p.at(3, 1) * view.y + p.at(3, 2) * view.z + p.at(3, 3);
  if (std::fabs(w) < 1e-12f) w = w < 0 ? -1e-12f : 1e-12f;
  // A point behind a perspective camera divides by a negative w, which
  // mirrors it; callers that care look at z.
  return {(cx / w + 1.0f) * 0.5f, (cy / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
  } else {
    float t = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    view = {nx * t * aspect() * viewport.z, ny * t * viewport.z, viewport.z};
  }
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).MultiplyPoint3x4(view);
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
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
  origin = nearPoint;
  direction = (farPoint - nearPoint).normalized();
}

bool Camera::IsVisible(const Bounds& bounds) const {
  Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
  Vector3 c = bounds.center, e = bounds.extents;
  for (const Plane& p : FrustumPlanes(vp)) {
    float dist = p.a * c.x + p.b * c.y + p.c * c.z + p.d;
    float radius = e.x * std::fabs(p.a) + e.y * std::fabs(p.b) + e.z * std::fabs(p.c);
    if (dist + radius < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
