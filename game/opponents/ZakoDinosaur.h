#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

/// A small dinosaur that roams the city as food, running from the dinosaurs
/// around it the way a crowd does. Eaten, stomped or hit by a meteor, it is
/// flung away spinning and vanishes five seconds later; it is never re-used.
/// Eaters see it through the HumanGroup beside it.
class ZakoDinosaur : public engine::Behaviour {
 public:
  /// Plays "Tric_Idle", "Tric_Run" and "Tric_Death".
  engine::Ref<engine::Animator> animator;
  /// Switched off at death.
  engine::Ref<engine::Collider> collider;
  /// Moves the minion.
  engine::Ref<engine::Rigidbody> rigid;
  /// Set at death.
  bool IsDead = false;
  /// A push being applied, one step per physics step, decaying.
  std::optional<engine::Vector3> enemyImpactVelocity;

  /// Seconds between two choices of heading.
  static constexpr float ChoiceInterval = 0.35f;

  /// Flung away: the end of this minion.
  void Death();
  /// Starts a push of relativeVelocity per physics step.
  void ImpactMove(const engine::Vector3& relativeVelocity);
  /// The next velocity: away from the dinosaurs that come ever nearer.
  engine::Vector3 DecideNextMoveDirection() const;

  void Start() override;
  void FixedUpdate() override;

 private:
  static engine::Sequence Movement(engine::Ref<ZakoDinosaur> self);
  void Later(float seconds, void (*step)(ZakoDinosaur&));
};
