/*
 * Ties the Bullet world, the bodies, the contact pairs and the queries into one engine module. A
 * fixed step pushes transforms in, simulates, writes results back and only then runs callbacks.
 * Queries sync first, so they see moves made since the last step. When a collider leaves or
 * changes, its pairs end while its slot still exists, and the resulting exits are delivered after
 * the bodies are updated, unless a scene is unloading.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// "Unlimited" rays end here; the city is a few hundred metres across.
constexpr float kMaxRayLength = 1e5f;
}  // namespace

// Members are built in declaration order, whatever this list says, so bullet_ must be declared
// ahead of bodies_ and queries_, and bodies_ ahead of contacts_.
PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<BulletWorld>()),
      bodies_(std::make_unique<PhysicsBodies>(*bullet_)),
      contacts_(std::make_unique<PhysicsContacts>(*bodies_)),
      queries_(std::make_unique<PhysicsQueries>(*bullet_)) {}

PhysicsWorld::~PhysicsWorld() {
  // Pairs point at slots; they go before the bodies do.
  contacts_.reset();
  // The bodies keep a reference to the Bullet world, so they go while it still exists.
  bodies_.reset();
}

PhysicsWorld& PhysicsWorld::Current() {
  Engine& engine = Engine::Current();
  if (PhysicsWorld* found = engine.FindModule<PhysicsWorld>()) return *found;
  return engine.AddModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
  // The first step after an unload turns exit callbacks back on.
  unloading_ = false;
  bodies_->Sync();
  bodies_->PreStep(dt);
  // With zero substeps Bullet advances exactly once by dt, without accumulating or interpolating
  // time, so one PreStep and one PostStep match one simulated step.
  bullet_->world.stepSimulation(dt, 0, dt);
  bodies_->PostStep();
  contacts_->AfterStep(bullet_->dispatcher);
}

void PhysicsWorld::BeforeSceneUnload() { unloading_ = true; }

Vector3 PhysicsWorld::gravity() const { return FromBt(bodies_->gravity()); }

void PhysicsWorld::SetGravity(const Vector3& value) { bodies_->SetGravity(ToBt(value)); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The matrix has 32 rows and is indexed unchecked further down, so bad layers must stop here.
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be between 0 and 31.");
    return;
  }
  bodies_->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers out of range read as not ignored, without an error.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !bodies_->LayersCollide(a, b);
}

void PhysicsWorld::SyncTransforms() { bodies_->SyncForQueries(); }

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  std::vector<Collider*> results;
  OverlapSphere(center, radius, layerMask, results);
  return results;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                 std::vector<Collider*>& results) {
  SyncTransforms();
  queries_->OverlapSphere(center, radius, layerMask, results);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask) {
  std::vector<RaycastHit> results;
  RaycastAll(origin, direction, maxDistance, layerMask, results);
  return results;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, std::vector<RaycastHit>& results) {
  const Vector3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  // A zero direction has no ray to follow. Writing the length test as a negation also catches NaN,
  // which fails every comparison. An infinite maxDistance has already been cut to 1e5.
  if (dir.sqrMagnitude() == 0.0f || !(length > 0.0f)) {
    results.clear();
    return;
  }
  SyncTransforms();
  queries_->RaycastAll(origin, dir, length, layerMask, results);
}

bool PhysicsWorld::RaycastNearest(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  int layerMask, RaycastHit* hit) {
  // Hits at 7 and 3 come back sorted as 3, 7, so the front is the nearest. The scratch list keeps
  // its memory between calls.
  RaycastAll(origin, direction, maxDistance, layerMask, rayScratch_);
  if (rayScratch_.empty()) return false;
  if (hit) *hit = rayScratch_.front();
  return true;
}

int PhysicsWorld::BodyCount() const { return bodies_->BodyCount(); }

void PhysicsWorld::AddCollider(Collider& collider) { bodies_->AddCollider(collider); }

void PhysicsWorld::RemoveCollider(Collider& collider) {
  PhysicsSlot* s = bodies_->FindSlot(collider);
  if (!s) return;
  PhysicsContacts::ExitScope exits(*contacts_);
  // Must precede RemoveSlot: the exit events are filled from the slot's collider and body, and the
  // pairs hold pointers to the slot.
  contacts_->EndPairs(*s, exits.list());
  bodies_->RemoveSlot(*s);
  // Callbacks run last, so one that queries or changes the world finds the collider already gone.
  // During an unload the exits are dropped, though the pairs have still ended.
  if (!unloading_) contacts_->Dispatch(exits.list());
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  PhysicsSlot* s = bodies_->FindSlot(collider);
  if (!s) return;
  PhysicsContacts::ExitScope exits(*contacts_);
  // A collider that turns trigger (or solid) starts its pairs afresh.
  if (s->trigger != collider.isTrigger()) contacts_->EndPairs(*s, exits.list());
  // An unchanged trigger flag leaves the pairs alone and the exit list empty, so a mere resize
  // sends no exits from here.
  bodies_->Reattach(*s);
  if (!unloading_) contacts_->Dispatch(exits.list());
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) { bodies_->AddRigidbody(body); }

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) { bodies_->RemoveRigidbody(body); }

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) { bodies_->RigidbodyChanged(body); }

}  // namespace engine
