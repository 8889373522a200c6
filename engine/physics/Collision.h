#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What OnCollisionEnter hears about the other side of a new contact. The
/// accessors read null once the other side is gone.
struct Collision {
  /// The collider that was hit.
  Collider* collider() const { return collider_.Get(); }
  /// Its game object (null once it is gone).
  GameObject* gameObject() const;
  /// Its transform (null once it is gone).
  Transform* transform() const;
  /// Its Rigidbody, or null for a static collider.
  Rigidbody* rigidbody() const { return rigidbody_.Get(); }
  /// The other side's velocity minus this side's, as they met: a ball that
  /// lands on the ground reads an upward relative velocity.
  Vector3 relativeVelocity;
  /// The touching points; the first is the deepest.
  std::vector<ContactPoint> contacts;
  /// Number of contact points.
  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// One contact point (index from 0 to contactCount() - 1).
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }

  /// Made by the physics world.
  Collision(Collider* other, Rigidbody* otherBody);

 private:
  Ref<Collider> collider_;
  Ref<Rigidbody> rigidbody_;
};

}  // namespace engine
