#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/MovedTransforms.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class BulletWorld;
class Collider;
class Rigidbody;

/// The colliders and Rigidbodies of one world as Bullet objects: which
/// collider belongs to which body, their shapes and poses, the layer
/// matrix, and the hand-over of poses and velocities around each step.
class PhysicsBodies {
 public:
  explicit PhysicsBodies(BulletWorld& bullet);
  ~PhysicsBodies();
  PhysicsBodies(const PhysicsBodies&) = delete;
  PhysicsBodies& operator=(const PhysicsBodies&) = delete;

  /// Gravity of the world.
  const btVector3& gravity() const { return gravity_; }
  void SetGravity(const btVector3& value);
  /// The layer collision matrix: bit b of row a is set when a and b collide.
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const { return (matrix_[static_cast<size_t>(a)] & Bit(b)) != 0; }

  /// A collider joins the world (once).
  void AddCollider(Collider& collider);
  /// The collider's slot, or null when it is not in the world.
  PhysicsSlot* FindSlot(const Collider& collider) const;
  /// The slot leaves the world and is freed.
  void RemoveSlot(PhysicsSlot& slot);
  /// The collider's settings changed: build its slot anew.
  void Reattach(PhysicsSlot& slot);
  /// A Rigidbody joins the world (once) and takes the colliders below it.
  void AddRigidbody(Rigidbody& body);
  /// The Rigidbody leaves; its colliders go to the next body up, or turn static.
  void RemoveRigidbody(Rigidbody& body);
  /// The Rigidbody's settings changed.
  void RigidbodyChanged(Rigidbody& body);

  /// Pushes transform changes made by game code into the simulation.
  void Sync();
  /// Sync, and brings the broadphase up to date with poses written since the last step.
  void SyncForQueries();
  /// Hands what game code asked of each Rigidbody to Bullet, before a step of dt seconds.
  void PreStep(float dt);
  /// Writes the poses and velocities of the step back to the Rigidbodies.
  void PostStep();

  /// Number of Bullet objects in the world.
  int BodyCount() const { return bodyCount_; }

 private:
  struct RigidRecord {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    size_t listIndex = 0;
    uint32_t watch = MovedTransforms::kNone;
    std::unique_ptr<PhysicsBody> solid;
    std::unique_ptr<PhysicsBody> triggers;
  };

  Rigidbody* ResolveOwner(const Collider& c) const;
  RigidRecord* RecordOf(const Rigidbody* rb) const;
  template <class F>
  void ForEachBody(F&& f);

  std::unique_ptr<PhysicsBody> NewBody(PhysicsBodyKind kind, Rigidbody* owner);
  void Park(std::unique_ptr<PhysicsBody> body);
  void Attach(PhysicsSlot& s);
  void Detach(PhysicsSlot& s);
  void Rebuild(PhysicsBody& b);
  void BuildShape(PhysicsSlot& s, const PhysicsBody& b) const;
  void MarkLayers(PhysicsSlot& s) const;
  btTransform LocalPose(const WorldShape& ws, const PhysicsBody& b) const;
  void ConfigureRigid(PhysicsBody& b, btCollisionShape* shape) const;
  void AddToWorld(PhysicsBody& b);
  void RemoveFromWorld(PhysicsBody& b);
  void Refilter(PhysicsBody& b);
  void ApplyLocalPoses(PhysicsBody& b);
  void Teleport(PhysicsBody& b, bool updateAabb);
  void Wake(PhysicsBody& b);
  void WakeAround(const PhysicsBody& b);

  // Who sits on each watched transform (by its entry in moved_).
  struct TransformUsers {
    PhysicsSlot* slots = nullptr;
    RigidRecord* record = nullptr;
  };
  TransformUsers& UsersOf(uint32_t entry);
  void WatchSlot(PhysicsSlot& s);
  void UnwatchSlot(PhysicsSlot& s);
  void WatchRecord(RigidRecord& r);
  void UnwatchRecord(RigidRecord& r);
  // The slots and records on the transforms that moved, in list order.
  void GatherMoved(const std::vector<uint32_t>& moved);
  void SyncSlot(PhysicsSlot& s);
  void CheckSlot(PhysicsSlot& s, std::vector<PhysicsBody*>& touched);
  void PushRigid(RigidRecord& r);
  void PreStepDynamic(RigidRecord& r, float dt);
  // The record takes part in the next steps again (see asleep_).
  void Rouse(const Rigidbody* rb);
  void TakeStirred();
  void WriteBack(RigidRecord& r);

  BulletWorld& bullet_;
  // Colliders and Rigidbodies come and go all match; their map nodes are recycled.
  std::pmr::unsynchronized_pool_resource nodePool_;
  std::pmr::unordered_map<const Collider*, std::unique_ptr<PhysicsSlot>> slots_{&nodePool_};
  std::vector<std::unique_ptr<PhysicsSlot>> spareSlots_;
  std::vector<PhysicsSlot*> slotList_;
  std::pmr::unordered_map<const Rigidbody*, std::unique_ptr<RigidRecord>> rigids_{&nodePool_};
  std::vector<RigidRecord*> rigidList_;
  // Beside rigidList_: set for a record left idle by the last step (a
  // standing kinematic piece of the city, asleep, nothing asked of it),
  // which the steps pass over without looking at it until it is roused:
  // something asked of its Rigidbody (stirred_), its transform moved, its
  // settings changed. Most of a city stands; the steps cost what moves.
  std::vector<char> asleep_;
  std::vector<Rigidbody*> stirred_;
  // Bodies and records that left, kept for reuse: dinosaurs die and minions
  // come all match long.
  std::vector<std::unique_ptr<PhysicsBody>> spareBodies_;
  std::vector<std::unique_ptr<RigidRecord>> spareRecords_;
  // The colliders of a Rigidbody that leaves, and those below one that comes; reused.
  std::vector<PhysicsSlot*> orphans_;
  std::vector<Collider*> childColliders_;
  std::array<uint32_t, 32> matrix_{};
  btVector3 gravity_{0.0f, -9.81f, 0.0f};
  uint64_t nextSlotId_ = 1;
  int bodyCount_ = 0;
  bool aabbsStale_ = false;
  // Transform::changes() when Sync last ran with nothing left to push; 0
  // once the world's make-up changed since. A query after a query with no
  // move between them (a spawner trying spot after spot) skips the walk.
  uint64_t syncedChanges_ = 0;
  // The bodies whose colliders changed since the last sync; reused.
  std::vector<PhysicsBody*> touched_;
  // The transforms under the world's colliders and Rigidbodies that moved
  // since the last sync: a sync between two queries looks at those alone.
  MovedTransforms moved_;
  std::vector<TransformUsers> users_;
  std::vector<PhysicsSlot*> movedSlots_;
  std::vector<RigidRecord*> movedRigids_;
};

}  // namespace engine
