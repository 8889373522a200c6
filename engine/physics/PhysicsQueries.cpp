/*
 * Answers sphere and ray queries in two passes. The Bullet world first names the bodies near the
 * box or ray, then each of their slots is filtered by layer and tested against its collider's own
 * world shape. Neither query syncs transforms, so moves not yet pushed can hide a candidate.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSlot.h"

namespace engine {

void PhysicsQueries::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                   std::vector<Collider*>& out) const {
  // The box encloses the sphere: center (5, 0, 0) with radius 2 spans (3, -2, -2) to (7, 2, 2).
  // Its corners reach further than the sphere, hence the exact test below.
  const btVector3 c = ToBt(center), r(radius, radius, radius);
  out.clear();
  for (const PhysicsBody* b : bullet_.BodiesInBox(c - r, c + r)) {
    for (const PhysicsSlot* s : b->slots) {
      if ((static_cast<uint32_t>(layerMask) & Bit(s->layer)) == 0) continue;
      if (s->collider->worldShape().OverlapsSphere(center, radius)) out.push_back(s->collider);
    }
  }
}

void PhysicsQueries::RaycastAll(const Vector3& origin, const Vector3& dir, float length, int layerMask,
                                std::vector<RaycastHit>& hits) const {
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  hits.clear();
  for (const PhysicsBody* b : bullet_.BodiesOnRay(from, to, ToBt(dir))) {
    for (PhysicsSlot* s : b->slots) {
      if ((static_cast<uint32_t>(layerMask) & Bit(s->layer)) == 0) continue;
      RaycastHit hit(s->collider);
      if (!s->collider->worldShape().Raycast(origin, dir, length, hit.distance, hit.normal)) continue;
      hit.point = origin + dir * hit.distance;
      hits.push_back(hit);
    }
  }
  // Nearest first; RaycastNearest relies on this when it takes the front.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

}  // namespace engine
