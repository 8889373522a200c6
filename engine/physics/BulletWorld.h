#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/LayeredBroadphase.h"

namespace engine {

struct PhysicsBody;

/// The Bullet objects of one physics world, set up the way our bodies
/// expect them: our pair filter in the broadphase, our layer filter between
/// compound children, our narrowphase for trigger pairs, AABBs refreshed
/// only for what moves.
class BulletWorld {
  // Declared first: the broadphase keeps a pointer to the filter, the
  // dispatcher to the functions that make its pair algorithms.
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> pairMakers_;

 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  /// Our bodies whose broadphase boxes touch the box lo..hi, in broadphase
  /// order. The list is reused by the next search: read it at once.
  const std::vector<PhysicsBody*>& BodiesInBox(const btVector3& lo, const btVector3& hi);
  /// Our bodies whose broadphase boxes the segment from..to crosses; dir is
  /// its unit direction. The list is reused by the next search.
  const std::vector<PhysicsBody*>& BodiesOnRay(const btVector3& from, const btVector3& to,
                                               const btVector3& dir);

  /// Bullet's collision set-up.
  btDefaultCollisionConfiguration config;
  /// Narrowphase: pair algorithms and contact manifolds.
  btCollisionDispatcher dispatcher{&config};
  /// Broadphase: the bounding-volume trees.
  LayeredBroadphase broadphase;
  /// Contact and joint solver.
  btSequentialImpulseConstraintSolver solver;
  /// The simulation itself.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

 private:
  std::vector<PhysicsBody*> found_;
};

}  // namespace engine
