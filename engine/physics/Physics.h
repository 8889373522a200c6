#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// The physics of the running engine: gravity, the layer collision matrix
/// and the scene queries. Queries see the transforms as they are now, also
/// between physics steps, and include triggers. The returned colliders are
/// for use at once; keep a Ref<Collider> to hold one longer.
class Physics {
 public:
  /// Gravity, (0, -9.81, 0) unless changed.
  static Vector3 gravity();
  static void SetGravity(const Vector3& value);

  /// Whether colliders on layers a and b pass through each other and never
  /// report. Takes effect at once, also for pairs already touching.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// Every collider (triggers too) that shares a point with the sphere, on
  /// the layers of layerMask (all layers by default, as in the mainstream
  /// engines).
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int layerMask = LayerMask::kAllLayers);
  /// Every collider the ray crosses within maxDistance, nearest first. A
  /// collider that holds the origin is not hit.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = LayerMask::kDefaultRaycastLayers);
  /// OverlapSphere into a list the caller keeps: results is cleared, then
  /// holds the same colliders in the same order. Returns their number. Once
  /// the list has grown, a query allocates nothing.
  static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask = LayerMask::kAllLayers);
  /// RaycastAll into a list the caller keeps, read like OverlapSphereNonAlloc.
  static int RaycastAllNonAlloc(const Vector3& origin, const Vector3& direction,
                                std::vector<RaycastHit>& results,
                                float maxDistance = std::numeric_limits<float>::infinity(),
                                int layerMask = LayerMask::kDefaultRaycastLayers);
  /// The nearest hit of the ray, if any.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = LayerMask::kDefaultRaycastLayers);
  /// True when the ray hits anything.
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = LayerMask::kDefaultRaycastLayers);
  /// Pushes every transform change into the physics now (queries do this
  /// themselves).
  static void SyncTransforms();
};

}  // namespace engine
