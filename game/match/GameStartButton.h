#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The title screen's start button: a squeeze, then the match starts.
class GameStartButton : public engine::Behaviour {
 public:
  /// The button's transform, which the squeeze scales.
  engine::Ref<engine::Transform> startButton;

  /// Squeezes the button and starts the match 0.2 s later.
  void Tap();
};
