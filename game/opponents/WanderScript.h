#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/opponents/AnimalState.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

/// The body controller every dinosaur carries: it faces and moves the body
/// along the step it is given and switches the animation between running,
/// standing, eating and dying. Where to go is decided elsewhere.
class WanderScript : public engine::Behaviour {
 public:
  std::vector<IdleState> idleStates;
  std::vector<MovementState> movementStates;
  std::vector<AnimalState> attackingStates;
  std::vector<AnimalState> deathStates;

  // The creature profile. Nothing in the match reads it; peace time zeroes
  // three of its values and restores them afterwards.
  std::string species = "NA";
  float wanderZone = 10.0f;
  int dominance = 1;
  float awareness = 30.0f;
  float scent = 30.0f;
  float stamina = 10.0f;
  float power = 10.0f;
  float toughness = 5.0f;
  float agression = 0.0f;
  float attackSpeed = 0.5f;
  bool territorial = false;
  bool stealthy = false;
  bool constainedToWanderZone = false;
  std::vector<std::string> nonAgressiveTowards;
  bool matchSurfaceRotation = false;
  float surfaceRotationSpeed = 2.0f;
  bool logChanges = false;

  /// The physical body that Move drives.
  engine::Ref<engine::Rigidbody> rigid;

  /// Switches to the fastest gait.
  void Run();
  /// Faces along the step and moves the body by it.
  void Move(const engine::Vector3& step);
  /// Stands still.
  void Idle();
  /// Plays the dying animation.
  void Death();
  /// Plays the eating animation.
  void Eat();
  /// Peace time zeroes scent, aggression and dominance; its end restores them.
  void SetPeaceTime(bool peace);
  float MaxDistance() const { return wanderZone; }
  void SetMaxDistance(float value) { wanderZone = value; }
  /// Every creature that has started up, in order.
  static std::vector<engine::Ref<WanderScript>>& AllAnimals();

  int currentState = 0;
  engine::Vector3 origin;
  engine::Vector3 targetLocation;
  bool useNavMesh = false;

  void Awake() override;

 private:
  void SetFlag(const std::string& flag, bool value);
  const std::string* CurrentGaitFlag() const;

  engine::Ref<engine::Animator> animator;
  int originalDominance = 1;
  float originalScent = 30.0f;
  float originalAgression = 0.0f;
};
