/*
 * Reaches the other side's object and transform through its collider, not through its Rigidbody.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Collider* other, Rigidbody* otherBody) : collider_(other), rigidbody_(otherBody) {}

GameObject* Collision::gameObject() const {
  // Fetched once, so the pointer tested is the one dereferenced.
  Collider* c = collider();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider();
  return c ? &c->transform() : nullptr;
}

}  // namespace engine
