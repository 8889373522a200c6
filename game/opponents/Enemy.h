#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Dinosaur;
class Human;

/// A bot's brain: notices figures and rival feet in its detection range,
/// picks a heading every half second to two and a half seconds (wander,
/// chase a weaker dinosaur or the nearest human, head for the player) and
/// steers its dinosaur along it. Off screen it quietly keeps pace with a
/// player who has grown ahead.
class Enemy : public engine::Behaviour {
 public:
  engine::Ref<Dinosaur> dinosaur;
  std::vector<engine::Ref<Human>> detectedHumans;
  std::vector<engine::Ref<Dinosaur>> detectedDinosaurs;
  std::optional<engine::Vector3> moveDir;

  bool ExistTarget() const { return !detectedHumans.empty() || !detectedDinosaurs.empty(); }
  /// True while the player is on a losing streak.
  static bool NeedWin();

  /// The transform of the chosen target: a weaker dinosaur first, else the nearest figure.
  engine::Transform* FetchNextTarget();
  /// Turns the current heading by a random angle (after bumping into an obstacle).
  void ChangeMoveDirection();
  /// The off-screen catch-up for bot level lb against player level lp with the draw r.
  void CatchUp(float r, int lb, int lp);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static engine::Sequence Decide(engine::Ref<Enemy> self);
  /// One heading choice; answers the chase target when it chose to chase.
  engine::Transform* ChooseHeading(float& wait);
  void AimAt(const engine::Vector3& target, float length);
};
