#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class Transform;
struct PhysicsSlot;

/// What a Bullet object stands for.
enum class PhysicsBodyKind { Static, Solid, Triggers };

/// One Bullet object: a static collider, a Rigidbody's solid colliders, or
/// the triggers that ride along with a Rigidbody (kept apart because Bullet
/// decides contact response per object, not per compound child).
struct PhysicsBody {
  PhysicsBody();
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  PhysicsBodyKind kind = PhysicsBodyKind::Static;
  Rigidbody* rigidbody = nullptr;
  /// The owner's transform, asked for every step.
  const Transform* ownerTransform = nullptr;
  std::vector<PhysicsSlot*> slots;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  /// Bullet frame in the owner frame.
  btTransform offset = btTransform::getIdentity();
  uint32_t layerBits = 0;
  uint32_t collideBits = 0;
  bool dynamic = false;
  bool trigger = false;
  bool inWorld = false;
  bool needsRebuild = false;
  bool needsPose = false;
  /// Placed by MovePosition or MoveRotation this step.
  bool moved = false;
  /// A kinematic body that sleeps where it stands and that game code left
  /// alone this step: Bullet does not touch it, so nothing comes back.
  bool idle = false;
  uint64_t ownerVersion = 0;
  btVector3 contactVelocity{0, 0, 0};

  /// As a new one of its kind for owner, keeping only the memory of its
  /// collider list (its Bullet objects are gone).
  void Reset(PhysicsBodyKind newKind, Rigidbody* owner);
  /// The Bullet rigid body of a Rigidbody's solid part, else null.
  btRigidBody* rigid() const {
    return kind == PhysicsBodyKind::Solid ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  /// Whether a Rigidbody owns this body (kinematic counts).
  bool hasRigidbody() const { return kind != PhysicsBodyKind::Static; }
  /// The owner's world pose (the world origin for a static collider).
  btTransform OwnerPose() const;
  /// The body behind a Bullet object of ours, or null for a foreign one.
  static PhysicsBody* Of(const btCollisionObject* o);
};

}  // namespace engine
