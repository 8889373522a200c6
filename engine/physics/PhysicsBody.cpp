/*
 * Readies a body record for reuse, and links Bullet objects, their records and the owner's pose.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsBody::PhysicsBody() = default;

// Members go in reverse order of declaration, so object is destroyed before compound here too.
PhysicsBody::~PhysicsBody() = default;

// The object must have left the Bullet world already: inWorld is cleared here without removing it.
void PhysicsBody::Reset(PhysicsBodyKind newKind, Rigidbody* owner) {
  object.reset();  // before the compound it may point at
  compound.reset();
  slots.clear();
  kind = newKind;
  rigidbody = owner;
  ownerTransform = owner ? &owner->transform() : nullptr;
  offset = btTransform::getIdentity();
  layerBits = collideBits = 0;
  dynamic = trigger = inWorld = needsRebuild = needsPose = moved = idle = false;
  ownerVersion = 0;
  contactVelocity = btVector3(0, 0, 0);
}

btTransform PhysicsBody::OwnerPose() const {
  return ownerTransform ? PoseOf(*ownerTransform) : btTransform::getIdentity();
}

PhysicsBody* PhysicsBody::Of(const btCollisionObject* o) {
  // A non-null user pointer is taken to be a PhysicsBody, so foreign objects must leave theirs
  // null.
  return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
