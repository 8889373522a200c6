#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class Human;

/// Something a dinosaur can eat: a crowd of figures moving as one body, a
/// rare rainbow crowd, a meat piece or a minion dinosaur. Crowds flee from
/// the nearest dinosaurs once the match is on.
class HumanGroup : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Human>> humans;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Rigidbody> rigid;
  bool isRare = false;
  bool isMeat = false;
  bool isZakoDinosaur = false;
  bool released = false;

  /// Height frozen, rotation about x and z frozen.
  static constexpr engine::RigidbodyConstraints Normal =
      engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
      engine::RigidbodyConstraints::FreezeRotationZ;
  /// Where rare crowds and meat go once eaten.
  static constexpr engine::Vector3 ParkedPos{0, -1000, 0};

  /// What eating this is worth.
  int HumanNumber() const;
  /// The movement loop. With an initial velocity it starts with a burst;
  /// without, it walks in place until the match begins. The spawner runs it.
  engine::Sequence Init(std::optional<engine::Vector3> initVelocity = std::nullopt);
  /// The next velocity: away from the dinosaurs that come ever nearer.
  engine::Vector3 DecideNextMoveDirection() const;
  /// The fleeing rule for anything at here: crowds and minions alike.
  static engine::Vector3 FleeDirection(const engine::Vector3& here);
  /// Eaten, stomped or lost: hands the thing back.
  void Release();
  /// Puts the crowd at pos and stops it.
  void SetPos(const engine::Vector3& pos);

 private:
  static engine::Sequence Loop(engine::Ref<HumanGroup> self, std::optional<engine::Vector3> initVelocity);
  static engine::Sequence Burst(engine::Ref<HumanGroup> self, engine::Vector3 v);
  static engine::Sequence WalkUntilStart(engine::Ref<HumanGroup> self);
  static engine::Sequence Land(engine::Ref<HumanGroup> self);
  void PlayAll(const char* state, float speed);
};
