#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Dinosaur;

/// Sits on the player's dinosaur: turns drags of the finger into movement,
/// keeps walking in the last direction after the finger lifts, stops the
/// dinosaur when the match ends and reacts to its level-ups.
class Player : public engine::Behaviour {
 public:
  /// The player's dinosaur.
  engine::Ref<Dinosaur> dinosaur;

  /// Level-up reactions.
  void OnLevelUp();

  void Awake() override;
  void Update() override;

 private:
  void Steer();
  void Coast(bool released);
  void StopFootsteps();

  bool isPressed = false;
  engine::Vector3 prevPos;
  std::optional<engine::Vector3> prevInputDir;
  bool firstFinished = true;
};
