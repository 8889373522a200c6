#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletWorld;
class Collider;
class PhysicsBodies;
class PhysicsContacts;
class PhysicsQueries;
class Rigidbody;

/// The physics of one engine, plugged in as a module: it is made on first
/// use and stepped once per fixed step, between FixedUpdate and the fixed
/// waits. Each step: push transform changes, simulate, write the poses of
/// moving bodies back, then deliver the contact and trigger callbacks.
///
/// Which pairs report (the mainstream-engine rules):
///  - A trigger pair (either collider a trigger) reports OnTriggerEnter and
///    OnTriggerExit when at least one side has a Rigidbody; kinematic
///    counts. Two colliders without a Rigidbody never report.
///  - A solid pair reports OnCollisionEnter when at least one side is a
///    dynamic (non-kinematic) body. Static and kinematic alone never do.
///  - Colliders below the same Rigidbody never pair; an ignored layer pair
///    never pairs.
/// A callback goes to every component on the collider's object and on its
/// Rigidbody's object (when that is another one), if that object is active.
/// Callbacks run after the step from a list gathered first, so a callback
/// may destroy, deactivate or switch off anything; an enter whose collider
/// was switched off by an earlier callback of the same step is dropped.
/// When a collider leaves the world (switched off, deactivated or
/// destroyed), every trigger pair it was in hears OnTriggerExit at once on
/// both sides whose objects are still active. Scene unloads report no exits.
///
/// Bullet lives behind this class; the public part is engine-only types.
/// The work is split by concern: PhysicsBodies (colliders and bodies as
/// Bullet objects, poses in and out), PhysicsContacts (pairs and their
/// callbacks) and PhysicsQueries (overlaps and rays).
class PhysicsWorld final : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The running engine's physics, made and plugged in on first use.
  static PhysicsWorld& Current();
  /// The running engine's physics, or null when nothing has used it yet.
  static PhysicsWorld* Find();

  /// One simulation step of dt seconds, with its callbacks.
  void FixedStep(float dt) override;
  /// Objects of the old scene leave without trigger exits.
  void BeforeSceneUnload() override;

  /// Gravity of the world.
  Vector3 gravity() const;
  void SetGravity(const Vector3& value);
  /// The collision matrix; see Physics::IgnoreLayerCollision.
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// See Physics::OverlapSphere.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask);
  /// See Physics::OverlapSphereNonAlloc.
  void OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& results);
  /// See Physics::RaycastAll.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask);
  /// See Physics::RaycastAllNonAlloc.
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  std::vector<RaycastHit>& results);
  /// See Physics::Raycast: true when the ray hits; the nearest hit goes to
  /// hit unless that is null.
  bool RaycastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit);
  /// Pushes transform changes made by game code into the simulation.
  void SyncTransforms();

  /// Number of bodies in the simulation (static colliders count one each).
  int BodyCount() const;

  // Engine-internal: the components report their lifecycle here.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);
  void RigidbodyChanged(Rigidbody& body);

 private:
  // Declared first, so that it goes last: the others hold Bullet objects.
  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<PhysicsBodies> bodies_;
  std::unique_ptr<PhysicsContacts> contacts_;
  std::unique_ptr<PhysicsQueries> queries_;
  bool unloading_ = false;
  std::vector<RaycastHit> rayScratch_;  // for RaycastNearest
};

}  // namespace engine
