/*
 * Defined here, where the types its unique_ptr members delete are complete.
 */
#include "engine/physics/PhysicsSlot.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/PhysicsBody.h"

namespace engine {

PhysicsSlot::PhysicsSlot() = default;

PhysicsSlot::~PhysicsSlot() = default;

}  // namespace engine
