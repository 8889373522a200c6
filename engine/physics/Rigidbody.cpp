/*
 * Holds what game code asks of a body and passes it on to the physics world; no motion is computed
 * here. Changes to mass, gravity, the kinematic flag or constraints go to the world at once
 * through SettingsChanged, but only between OnEnable and OnDisable. Velocities, moves, forces and
 * sleep requests are stored with a flag or a running sum, and Stir then lists the body for the
 * next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// A zero mass would turn the body static inside the solver.
constexpr float kMinMass = 1e-4f;

bool Frozen(RigidbodyConstraints c, RigidbodyConstraints f) { return HasConstraint(c, f); }
}  // namespace

Rigidbody::~Rigidbody() {
  if (registered_) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveRigidbody(*this);
  }
}

void Rigidbody::SetMass(float value) {
  mass_ = std::max(value, kMinMass);
  SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  SettingsChanged();
}

void Rigidbody::SetDrag(float value) { drag_ = std::max(0.0f, value); }

// With 0 as the first argument, std::max turns a NaN into 0 as well as a negative value.
void Rigidbody::SetAngularDrag(float value) { angularDrag_ = std::max(0.0f, value); }

void Rigidbody::SetMaxAngularVelocity(float value) {
  maxAngularVelocity_ = std::max(0.0f, value);
  // Setting the current spin again applies the new cap to it: a spin of 7 under a cap of 3 drops
  // to 3.
  SetAngularVelocity(angularVelocity_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  // Stored first because both masks read constraints_. Speed removed on a frozen axis does not
  // come back when the axis is freed.
  constraints_ = value;
  velocity_ = MaskLinear(velocity_);
  angularVelocity_ = MaskAngular(angularVelocity_);
  velocitySet_ = angularVelocitySet_ = true;
  Stir();
  SettingsChanged();
}

void Rigidbody::SetVelocity(const Vector3& value) {
  velocity_ = MaskLinear(value);
  velocitySet_ = true;
  Stir();
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  // Masking comes before the cap so that a frozen axis uses up none of it: with X frozen and a cap
  // of 7, (6, 0, 8) becomes (0, 0, 8) and then (0, 0, 7).
  angularVelocity_ = Vector3::ClampMagnitude(MaskAngular(value), maxAngularVelocity_);
  angularVelocitySet_ = true;
  Stir();
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(const Vector3& value) { transform().SetPosition(value); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetRotation(const Quaternion& value) { transform().SetRotation(value); }

void Rigidbody::MovePosition(const Vector3& position) {
  // A second call before the step replaces the first target, whereas forces add up.
  movePosition_ = position;
  hasMovePosition_ = true;
  Stir();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation_ = rotation.normalized();
  hasMoveRotation_ = true;
  Stir();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Mass is applied at the time of the call, so a later SetMass does not rescale what is
    // pending. At mass 2, an Acceleration of 3 adds 6 to the force, and an Impulse of 10 adds 5 to
    // the velocity change.
    case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
    case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
  Stir();
}

void Rigidbody::Sleep() {
  sleepRequested_ = true;
  // Sleep and WakeUp cancel each other, so the last call before the step wins.
  wakeRequested_ = false;
  Stir();
}

void Rigidbody::WakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
  Stir();
}

void Rigidbody::OnEnable() {
  registered_ = true;
  PhysicsWorld::Current().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (!registered_) return;
  // Cleared so that the destructor does not remove the body a second time.
  registered_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveRigidbody(*this);
}

void Rigidbody::SettingsChanged() {
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RigidbodyChanged(*this);
}

Vector3 Rigidbody::MaskLinear(const Vector3& v) const {
  using C = RigidbodyConstraints;
  return {Frozen(constraints_, C::FreezePositionX) ? 0.0f : v.x, Frozen(constraints_, C::FreezePositionY) ? 0.0f : v.y,
          Frozen(constraints_, C::FreezePositionZ) ? 0.0f : v.z};
}

Vector3 Rigidbody::MaskAngular(const Vector3& v) const {
  using C = RigidbodyConstraints;
  // Constraints of 84 (4 + 16 + 64) turn a spin of (1, 2, 3) into (0, 2, 0).
  return {Frozen(constraints_, C::FreezeRotationX) ? 0.0f : v.x, Frozen(constraints_, C::FreezeRotationY) ? 0.0f : v.y,
          Frozen(constraints_, C::FreezeRotationZ) ? 0.0f : v.z};
}

}  // namespace engine
