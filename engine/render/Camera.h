#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A view into the world. Viewport points run from (0, 0) at the bottom left
/// to (1, 1) at the top right, with z the depth along the camera's forward;
/// screen points are the same in pixels. All of it works headless.
class Camera : public Behaviour {
 public:
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half the vertical size of the view in world units (orthographic).
  float orthographicSize = 5.0f;
  /// Higher depth draws later, over lower ones.
  float depth = 0.0f;
  Color backgroundColor = Color::FromBytes(49, 77, 121);

  /// The enabled camera tagged "MainCamera" (the first one), or null.
  static Camera* main();
  /// Every enabled camera on an active object.
  static const std::vector<Camera*>& allCameras();

  /// Width over height of the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// Ray origin and unit direction through a screen point.
  void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;
  /// True when any part of the box is inside the view frustum.
  bool IsVisible(const Bounds& bounds) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
