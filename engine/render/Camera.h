#pragma once

#include <array>
#include <cstdint>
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
/// screen points are the same in pixels. A point behind the camera comes
/// out mirrored with a negative z, as in the mainstream engines (callers
/// that care negate it back). All of it works headless.
class Camera : public Behaviour {
 public:
  ~Camera() override;

  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// Distance of the near clipping plane.
  float nearClipPlane = 0.3f;
  /// Distance of the far clipping plane.
  float farClipPlane = 1000.0f;
  /// Draws with a parallel projection instead of a perspective one.
  bool orthographic = false;
  /// Half the vertical size of the view in world units (orthographic).
  float orthographicSize = 5.0f;
  /// Higher depth draws later, over lower ones.
  float depth = 0.0f;
  /// The layers this camera draws (and sees, for Renderer::isVisible).
  int cullingMask = ~0;
  /// What the camera clears to before drawing.
  Color backgroundColor = Color::FromBytes(49, 77, 121);

  /// The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  /// Every enabled camera on an active object.
  static const std::vector<Camera*>& allCameras();

  /// Width over height of the screen.
  float aspect() const;
  /// Size of the screen in pixels.
  int pixelWidth() const;
  int pixelHeight() const;

  /// World to view space (the camera at the origin looking down +z).
  Matrix4x4 worldToCameraMatrix() const;
  /// View space to GL clip space.
  Matrix4x4 projectionMatrix() const;

  /// A world point as a viewport point (z: depth along forward).
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// A viewport point at depth z back to the world.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// Viewport to pixels (z kept).
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// Pixels to viewport (z kept).
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  /// A world point in pixels (z: depth along forward).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// A pixel point at depth z back to the world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// Ray origin and unit direction through a screen point.
  void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;
  /// True when any part of the box is inside the view frustum.
  bool IsVisible(const Bounds& bounds) const;
  /// What a quick test of a box can tell: clearly out, clearly in, or too
  /// near a frustum plane to say without the exact box.
  enum class Cull { Outside, Inside, Unsure };
  /// Tests a box that may be off the exact one by rounding only: a box
  /// within `tolerance` (relative to its planes' magnitudes) of a plane is
  /// Unsure, so IsVisible on the exact box agrees with every sure answer.
  Cull Classify(const Bounds& bounds, float tolerance) const;

  void OnEnable() override;
  void OnDisable() override;
 private:
  struct FrustumKey {
    uint64_t version = 0;
    float fov = 0, nearPlane = 0, farPlane = 0;
    bool ortho = false;
    float orthoSize = 0, aspect = 0;
    bool operator==(const FrustumKey&) const = default;
  };
  mutable FrustumKey frustumKey_;
  mutable std::array<std::array<float, 4>, 6> frustum_{};
  const std::array<std::array<float, 4>, 6>& Frustum() const;
};

}  // namespace engine
