#include "engine/physics/TriggerPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <new>
#include <utility>

#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

bool IsTrigger(const btCollisionObject* o) {
  const PhysicsBody* b = PhysicsBody::Of(o);
  return b && b->trigger;
}

// Where two shapes meet: a point on each, the normal on b pointing at a,
// and the distance (zero or less).
struct Meeting {
  btVector3 onA;
  btVector3 onB;
  btVector3 normalOnB;
  btScalar distance = 0;
};

// Two balls: a of radius ra around ca, b of radius rb around cb (a point when rb is 0).
bool BallsMeet(const btVector3& ca, btScalar ra, const btVector3& cb, btScalar rb, Meeting& m) {
  const btVector3 d = ca - cb;
  const btScalar length = d.length();
  m.distance = length - (ra + rb);
  if (m.distance > 0) return false;
  // Centres on top of each other: any normal will do for a trigger.
  m.normalOnB = length > SIMD_EPSILON ? d / length : btVector3(1, 0, 0);
  m.onA = ca - m.normalOnB * ra;
  m.onB = cb + m.normalOnB * rb;
  return true;
}

// A sphere against a capsule: a ball around the nearest point of the capsule's segment.
bool SphereCapsuleMeet(const btSphereShape& a, const btVector3& ca, const btCapsuleShape& b, const btTransform& tb,
                       Meeting& m) {
  btVector3 axis(0, 0, 0);
  axis[b.getUpAxis()] = b.getHalfHeight();
  const btVector3 p = tb.getOrigin(), half = tb.getBasis() * axis;
  const btScalar t = btClamped((ca - p).dot(half) / half.length2(), btScalar(-1), btScalar(1));
  return BallsMeet(ca, a.getRadius(), p + half * t, b.getRadius(), m);
}

// A sphere against a box: against the point of the box nearest its centre.
bool SphereBoxMeet(const btSphereShape& a, const btVector3& ca, const btBoxShape& b, const btTransform& tb,
                   Meeting& m) {
  const btVector3 local = tb.invXform(ca), half = b.getHalfExtentsWithMargin();
  btVector3 nearest = local;
  nearest.setMax(-half);
  nearest.setMin(half);
  return BallsMeet(ca, a.getRadius(), tb(nearest), 0, m);
}

// Any other two convex shapes: GJK, without the penetration depth a
// trigger has no use for (GJK finds no separation when they overlap).
bool ConvexMeet(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                Meeting& m) {
  btVector3 loA, hiA, loB, hiB;
  a.getAabb(ta, loA, hiA);
  b.getAabb(tb, loB, hiB);
  if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) return false;
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector gjk(&a, &b, &simplex, nullptr);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  btPointCollector closest;
  gjk.getClosestPoints(input, closest, nullptr);
  if (closest.m_hasResult && closest.m_distance > 0) return false;
  const btVector3 mid = (ta.getOrigin() + tb.getOrigin()) * 0.5f;
  m.distance = closest.m_hasResult ? closest.m_distance : 0;
  m.normalOnB = closest.m_hasResult ? closest.m_normalOnBInWorld : btVector3(1, 0, 0);
  m.onB = closest.m_hasResult ? closest.m_pointInWorld : mid;
  m.onA = m.onB + m.normalOnB * m.distance;
  return true;
}

// Whether two convex shapes overlap, and where.
bool ShapesMeet(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                Meeting& m) {
  const int typeA = a.getShapeType(), typeB = b.getShapeType();
  if (typeB == SPHERE_SHAPE_PROXYTYPE && typeA != SPHERE_SHAPE_PROXYTYPE) {
    // The sphere first, then the normal turned back to point at a.
    if (!ShapesMeet(b, tb, a, ta, m)) return false;
    std::swap(m.onA, m.onB);
    m.normalOnB = -m.normalOnB;
    return true;
  }
  if (typeA == SPHERE_SHAPE_PROXYTYPE) {
    const auto& sphere = static_cast<const btSphereShape&>(a);
    switch (typeB) {
      case SPHERE_SHAPE_PROXYTYPE:
        return BallsMeet(ta.getOrigin(), sphere.getRadius(), tb.getOrigin(),
                         static_cast<const btSphereShape&>(b).getRadius(), m);
      case CAPSULE_SHAPE_PROXYTYPE:
        return SphereCapsuleMeet(sphere, ta.getOrigin(), static_cast<const btCapsuleShape&>(b), tb, m);
      case BOX_SHAPE_PROXYTYPE:
        return SphereBoxMeet(sphere, ta.getOrigin(), static_cast<const btBoxShape&>(b), tb, m);
      default:
        break;
    }
  }
  return ConvexMeet(a, ta, b, tb, m);
}

// Calls f(child index, shape, world pose) for each shape of the object; a
// lone shape has index -1, as Bullet numbers it.
template <class F>
void ForEachShape(const btCollisionObjectWrapper* w, F&& f) {
  const btCollisionShape* s = w->getCollisionShape();
  const btTransform& pose = w->getWorldTransform();
  if (!s->isCompound()) {
    f(-1, *s, pose);
    return;
  }
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i) f(i, *c->getChildShape(i), pose * c->getChildTransform(i));
}

}  // namespace

btCollisionAlgorithm* TriggerPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  const bool trigger = IsTrigger(a->getCollisionObject()) || IsTrigger(b->getCollisionObject());
  if (!trigger || !Handles(*a->getCollisionShape()) || !Handles(*b->getCollisionShape())) {
    return usual_->CreateCollisionAlgorithm(ci, a, b);
  }
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerPairAlgorithm));
  return new (memory) TriggerPairAlgorithm(ci);
}

TriggerPairAlgorithm::TriggerPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci)
    : btCollisionAlgorithm(ci) {}

TriggerPairAlgorithm::~TriggerPairAlgorithm() {
  for (int i = 0; i < made_; ++i) m_dispatcher->releaseManifold(manifolds_[static_cast<size_t>(i)]);
}

bool TriggerPairAlgorithm::Handles(const btCollisionShape& shape) {
  if (shape.isConvex()) return true;
  if (!shape.isCompound()) return false;
  const auto& c = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < c.getNumChildShapes(); ++i) {
    if (!c.getChildShape(i)->isConvex()) return false;
  }
  return true;
}

void TriggerPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                            const btDispatcherInfo& /*info*/, btManifoldResult* /*result*/) {
  for (int i = 0; i < used_; ++i) manifolds_[static_cast<size_t>(i)]->clearManifold();
  used_ = 0;
  ForEachShape(a, [&](int childA, const btCollisionShape& shapeA, const btTransform& poseA) {
    ForEachShape(b, [&](int childB, const btCollisionShape& shapeB, const btTransform& poseB) {
      // The same per-layer rule as between compound children elsewhere.
      if (gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(&shapeA, &shapeB)) return;
      AddOverlap(a, b, childA, childB, shapeA, poseA, shapeB, poseB);
    });
  });
}

void TriggerPairAlgorithm::AddOverlap(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      int childA, int childB, const btCollisionShape& shapeA,
                                      const btTransform& poseA, const btCollisionShape& shapeB,
                                      const btTransform& poseB) {
  if (!shapeA.isConvex() || !shapeB.isConvex()) return;
  Meeting m;
  if (!ShapesMeet(static_cast<const btConvexShape&>(shapeA), poseA, static_cast<const btConvexShape&>(shapeB), poseB,
                  m)) {
    return;
  }
  if (used_ == 0 || manifolds_[static_cast<size_t>(used_ - 1)]->getNumContacts() == MANIFOLD_CACHE_SIZE) {
    if (used_ == kMaxManifolds) return;
    if (used_ == made_) {
      manifolds_[static_cast<size_t>(made_++)] =
          m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }
    ++used_;
  }
  btPersistentManifold* manifold = manifolds_[static_cast<size_t>(used_ - 1)];
  btManifoldPoint point(a->getWorldTransform().invXform(m.onA), b->getWorldTransform().invXform(m.onB),
                        m.normalOnB, m.distance);
  point.m_positionWorldOnA = m.onA;
  point.m_positionWorldOnB = m.onB;
  point.m_index0 = childA;
  point.m_index1 = childB;
  manifold->addManifoldPoint(point);
}

btScalar TriggerPairAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                     btManifoldResult*) {
  return 1;
}

void TriggerPairAlgorithm::getAllContactManifolds(btManifoldArray& out) {
  for (int i = 0; i < used_; ++i) out.push_back(manifolds_[static_cast<size_t>(i)]);
}

}  // namespace engine
