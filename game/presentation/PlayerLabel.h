#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Dinosaur;

/// The player's own name label, styled so it is told from every rival's at
/// a glance: smaller, outlined in the player's blue, and set low in front of
/// the dinosaur (below it on screen) so it never covers the street the
/// player steers into. It is drawn over the city, so no building cuts it.
class PlayerLabel : public engine::Behaviour {
 public:
  /// The dinosaur the label belongs to.
  engine::Ref<Dinosaur> dinosaur;
  /// Where the label stands from the dinosaur's feet, in metres at scale 1;
  /// it grows with the dinosaur.
  engine::Vector3 offset{0.0f, 0.4f, -2.9f};
  /// Where it stands before play, over the dinosaur: the title's panels
  /// fill the space in front of it.
  engine::Vector3 titleOffset{0.0f, 4.6f, 0.0f};
  /// Em size of the label (the rivals' is 9).
  float fontSize = 6.5f;

  void Awake() override;
  void LateUpdate() override;
};
