#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

/// Puts an object (and the colliders below it) under the physics. A dynamic
/// body moves by its velocity, gravity and contacts, and its pose is written
/// to the transform after every step. A kinematic body moves only when told
/// (MovePosition, or its transform) and pushes dynamic bodies out of its way.
/// Changes that game code makes to the transform are picked up before the
/// next step and before every query. The body's frame is the transform's.
class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  /// Mass in kilograms (kept above zero).
  float mass() const { return mass_; }
  void SetMass(float value);
  /// A kinematic body ignores forces and contacts.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  /// Whether gravity pulls the body.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  /// Linear damping: each step the velocity is divided by 1 + drag * dt.
  float drag() const { return drag_; }
  void SetDrag(float value);
  /// Angular damping, read like drag.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  /// The spin is capped at this many radians per second (7 by default).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float value);
  /// Axes the body may not move along or turn about.
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);

  /// Linear velocity in metres per second. Frozen axes read and stay zero.
  const Vector3& velocity() const { return velocity_; }
  void SetVelocity(const Vector3& value);
  /// Angular velocity in radians per second about the world axes.
  const Vector3& angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& value);

  /// World position of the body (its transform's).
  Vector3 position() const;
  /// Places the body at once (a teleport, no sweep).
  void SetPosition(const Vector3& value);
  /// World rotation of the body.
  Quaternion rotation() const;
  /// Turns the body at once.
  void SetRotation(const Quaternion& value);
  /// Moves the body to position at the next step. A kinematic body travels
  /// there, pushing what is in the way; a dynamic one is placed there.
  void MovePosition(const Vector3& position);
  /// Turns the body to rotation at the next step, read like MovePosition.
  void MoveRotation(const Quaternion& rotation);
  /// Adds a push, applied at the next step (ignored by a kinematic body).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  /// A sleeping body is at rest and costs nothing until something wakes it.
  /// A kinematic body sleeps from the start and whenever it has stood still
  /// for a while; moving it (its transform or MovePosition) wakes it. It
  /// still meets the dynamic bodies that run into it.
  bool IsSleeping() const { return sleeping_; }
  /// Puts the body to sleep at the next step.
  void Sleep();
  /// Wakes the body at the next step.
  void WakeUp();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsBodies;
  void SettingsChanged();
  // Something was asked of the body for the next step: the world looks at
  // it again even if it was idle (a standing kinematic piece it skips).
  void Stir() {
    if (stirList_ && !stirred_) {
      stirred_ = true;
      stirList_->push_back(this);
    }
  }
  Vector3 MaskLinear(const Vector3& v) const;
  Vector3 MaskAngular(const Vector3& v) const;

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // What game code asked for since the last step; the world applies it.
  Vector3 pendingVelocityChange_;
  Vector3 pendingForce_;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool sleepRequested_ = false;
  bool wakeRequested_ = false;
  bool sleeping_ = false;
  bool registered_ = false;
  bool stirred_ = false;
  // Set by the world while the body is in it.
  std::vector<Rigidbody*>* stirList_ = nullptr;
};

}  // namespace engine
