#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(const Vector3& value) { PhysicsWorld::Current().SetGravity(value); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return !RaycastAll(origin, direction, maxDistance, layerMask).empty();
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace engine
