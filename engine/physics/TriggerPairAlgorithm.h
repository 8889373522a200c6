#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <array>

class btCollisionShape;
class btPersistentManifold;
class btTransform;

namespace engine {

/// The narrowphase of a pair in which one side is a trigger. A trigger only
/// asks which of its shapes overlap which of the other side's; it never
/// feeds the solver. So instead of Bullet's compound machinery (a child
/// algorithm, a manifold and contact persistence per shape pair) this tests
/// every allowed shape pair afresh each step and writes one point per
/// overlapping pair, tagged with the two child indices, into manifolds of
/// its own: the same thing PhysicsContacts reads off any other pair.
/// A dinosaur's 12 m sensing sphere meets every crowd around it, so in a
/// busy street these pairs are most of the narrowphase.
///
/// Two shapes overlap when they touch or interpenetrate: a sphere against a
/// sphere, capsule or box by its centre's distance, any other pair by GJK.
class TriggerPairAlgorithm final : public btCollisionAlgorithm {
 public:
  /// Makes this algorithm for a pair with a trigger side, else the one the
  /// usual function makes.
  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    /// usual: Bullet's own function for the same two shape types.
    explicit CreateFunc(btCollisionAlgorithmCreateFunc* usual) : usual_(usual) {}
    /// See btCollisionAlgorithmCreateFunc.
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;

   private:
    btCollisionAlgorithmCreateFunc* usual_;
  };

  explicit TriggerPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci);
  ~TriggerPairAlgorithm() override;
  TriggerPairAlgorithm(const TriggerPairAlgorithm&) = delete;
  TriggerPairAlgorithm& operator=(const TriggerPairAlgorithm&) = delete;

  /// Replaces last step's overlaps with this step's.
  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  /// Triggers are never swept.
  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  /// The manifolds in use.
  void getAllContactManifolds(btManifoldArray& out) override;

  /// Whether a shape is one this algorithm can test: convex, or a compound
  /// of convex shapes.
  static bool Handles(const btCollisionShape& shape);

 private:
  // Four points a manifold; more shape pairs than this can hold (a compound
  // of many triggers) are not reported.
  static constexpr int kMaxManifolds = 8;

  void AddOverlap(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, int childA, int childB,
                  const btCollisionShape& shapeA, const btTransform& poseA, const btCollisionShape& shapeB,
                  const btTransform& poseB);

  std::array<btPersistentManifold*, kMaxManifolds> manifolds_{};
  int used_ = 0;   // manifolds holding points this step
  int made_ = 0;   // manifolds taken from the dispatcher
};

}  // namespace engine
