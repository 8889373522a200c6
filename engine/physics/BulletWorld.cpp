#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/TriggerPairAlgorithm.h"

namespace engine {
namespace {

// Layer filter for the children of compounds; the broadphase only sees whole bodies.
// Our shapes carry their layer (user index) and the layers it meets (user
// index 2), see PhysicsBodies::MarkLayers; Bullet's own are -1.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const int lb = b->getUserIndex();
  if (a->getUserIndex() < 0 || lb < 0) return true;  // not one of ours
  return (static_cast<uint32_t>(a->getUserIndex2()) & Bit(lb)) != 0;
}

// Whole-body pre-filter; PhysicsContacts::ReportsPair is the exact per-collider rule.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // In a dense crowd most candidates are bodies whose layers ignore each
    // other; the broadphase entries carry the layer bits (PhysicsBody's
    // layerBits and collideBits), so those go without a visit to the bodies.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    const PhysicsBody* a = PhysicsBody::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = PhysicsBody::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
    if (a->trigger || b->trigger) return a->hasRigidbody() || b->hasRigidbody();
    return a->dynamic || b->dynamic;
  }
};

struct BodyCollector final : btBroadphaseRayCallback {
  explicit BodyCollector(std::vector<PhysicsBody*>& out) : bodies(out) { bodies.clear(); }
  std::vector<PhysicsBody*>& bodies;
  bool process(const btBroadphaseProxy* proxy) override {
    if (PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
      bodies.push_back(b);
    }
    return true;
  }
};

// Bullet's pools of contact manifolds and pair algorithms are built whole
// (and every page of them touched) with the world; its defaults of 4096
// each, 4.4 MiB, cost a start milliseconds of page faults. A match at its
// busiest holds about 340 manifolds and 430 algorithms, and 400 crowds
// about 400 and 680; past the pools Bullet takes more from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

}  // namespace

BulletWorld::BulletWorld() : filter_(std::make_unique<PairFilter>()), config(PoolSizes()) {
  BulletAllocator::Warm();
  // Static colliders only move when game code moves them; our sync refreshes those.
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(filter_.get());
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  // Every shape our colliders are made of, alone or in a compound.
  constexpr int kShapeTypes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                 COMPOUND_SHAPE_PROXYTYPE};
  for (int a : kShapeTypes) {
    for (int b : kShapeTypes) {
      pairMakers_.push_back(
          std::make_unique<TriggerPairAlgorithm::CreateFunc>(config.getCollisionAlgorithmCreateFunc(a, b)));
      dispatcher.registerCollisionCreateFunc(a, b, pairMakers_.back().get());
    }
  }
}

BulletWorld::~BulletWorld() = default;

const std::vector<PhysicsBody*>& BulletWorld::BodiesInBox(const btVector3& lo, const btVector3& hi) {
  BodyCollector found(found_);
  broadphase.aabbTest(lo, hi, found);
  return found_;
}

const std::vector<PhysicsBody*>& BulletWorld::BodiesOnRay(const btVector3& from, const btVector3& to,
                                                          const btVector3& dir) {
  BodyCollector found(found_);
  for (int i = 0; i < 3; ++i) {
    found.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    found.m_signs[i] = found.m_rayDirectionInverse[i] < 0.0f;
  }
  found.m_lambda_max = dir.dot(to - from);
  broadphase.rayTest(from, to, found);
  return found_;
}

}  // namespace engine
