#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

/// Spins the leader's crown.
class Crown : public engine::Behaviour {
 public:
  /// Degrees per frame about the crown's own axes.
  engine::Vector3 rot{0, 5, 0};
  /// Turns only while game time runs, so a paused match holds the crown too.
  void Update() override {
    if (engine::Time::timeScale() > 0.0f) transform().Rotate(rot);
  }
};
