/*
 * The collider is looked up afresh on each call, so both results turn null once it is gone.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

RaycastHit::RaycastHit(Collider* hit) : collider_(hit) {}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c ? &c->transform() : nullptr;
}

}  // namespace engine
