/*
 * Passes each static physics call on to whichever PhysicsWorld is current at that moment, keeping
 * no state of its own. The list-filling queries read their count back from the caller's list, and
 * both Raycast forms share one nearest-hit search.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

// In PhysicsBodies a new gravity reconfigures each Rigidbody, which also wakes sleeping dynamic
// ones.
void Physics::SetGravity(const Vector3& value) { PhysicsWorld::Current().SetGravity(value); }

// PhysicsBodies changes the matrix both ways, so the order of a and b is irrelevant, then
// re-enters each body in the broadphase: costly to call often.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask) {
  PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, results);
  // The size is the count only because the query clears the list first: 5 old entries and 2 new
  // colliders give 2, not 7.
  return static_cast<int>(results.size());
}

int Physics::RaycastAllNonAlloc(const Vector3& origin, const Vector3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, int layerMask) {
  PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, results);
  return static_cast<int>(results.size());
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return PhysicsWorld::Current().RaycastNearest(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  // Null because this form has no hit to fill in.
  return PhysicsWorld::Current().RaycastNearest(origin, direction, maxDistance, layerMask, nullptr);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace engine
