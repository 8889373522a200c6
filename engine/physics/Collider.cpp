#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Normally OnDisable took us out already; this covers a collider torn
  // down without its hooks, so the world never keeps a dangling pointer.
  if (registered_) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this);
  }
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
  registered_ = true;
  PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this);
}

void Collider::OnLayerChanged() { ShapeChanged(); }

void Collider::ShapeChanged() {
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->ColliderChanged(*this);
}

}  // namespace engine
