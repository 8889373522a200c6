#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Light;

/// The part of the world the sun's shadow map covers: a square of the
/// light's shadow distance around the ground point the camera looks at,
/// seen along the light, and as deep as the map's depth range. Only what
/// overlaps it can throw a shadow that shows, so the shadow pass draws
/// nothing else. Made without any graphics API, so it is testable.
class ShadowBox {
 public:
  /// How far the map reaches towards and away from the light around the focus.
  static constexpr float kDepthReach = 150.0f;

  /// A box of half-width radius around focus, looking along lightForward,
  /// snapped to whole texels of a mapSize x mapSize map.
  ShadowBox(const Vector3& focus, const Vector3& lightForward, float radius, int mapSize);
  /// The box the light casts into for what the camera shows.
  static ShadowBox For(const Camera& camera, const Light& light, int mapSize);
  /// The ground point the camera looks at, which the box follows.
  static Vector3 FocusFor(const Camera& camera);
  /// The world box that holds a caster and every point its shadow can fall
  /// on, down to the height floorY along the light: what can darken the
  /// view is what this box shows of it.
  static Bounds ShadowReach(const Bounds& caster, const Vector3& lightForward, float floorY);

  /// World to the light's clip space.
  const Matrix4x4& viewProjection() const { return viewProjection_; }
  /// Half the width of the square, in world units.
  float radius() const { return radius_; }
  /// True when any part of a world box lies inside (so it may cast into the map).
  bool Overlaps(const Bounds& world) const;

 private:
  Matrix4x4 view_;
  Matrix4x4 viewProjection_;
  Vector3 min_;
  Vector3 max_;
  float radius_;
};

}  // namespace engine
