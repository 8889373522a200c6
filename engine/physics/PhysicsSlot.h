#pragma once

#include <LinearMath/btTransform.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/WorldShape.h"

class btCollisionShape;

namespace engine {

class Collider;
class Transform;
struct PhysicsBody;

/// One collider in the world: the Bullet shape made for it and the body it
/// belongs to (its own, for a static collider).
struct PhysicsSlot {
  PhysicsSlot();
  ~PhysicsSlot();
  PhysicsSlot(const PhysicsSlot&) = delete;
  PhysicsSlot& operator=(const PhysicsSlot&) = delete;

  Collider* collider = nullptr;
  /// The collider's transform (a component never changes object), asked every step.
  const Transform* transform = nullptr;
  uint64_t id = 0;
  PhysicsBody* body = nullptr;
  size_t listIndex = 0;
  int layer = 0;
  bool trigger = false;
  uint64_t seenVersion = 0;
  /// The transform's entry among the world's watched ones, and the next slot on the same transform.
  uint32_t watch = UINT32_MAX;
  PhysicsSlot* nextOnTransform = nullptr;
  /// Pose of the shape in its body's owner frame (the world, for a static one).
  btTransform local = btTransform::getIdentity();
  /// The dimensions the Bullet shape was made with.
  WorldShape built;
  std::unique_ptr<btCollisionShape> shape;
  /// A static collider's own body.
  std::unique_ptr<PhysicsBody> ownBody;
};

}  // namespace engine
