#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

/// Spins the leader's crown.
class Crown : public engine::Behaviour {
 public:
  /// Degrees per frame about the crown's own axes.
  engine::Vector3 rot{0, 5, 0};
  void Update() override { transform().Rotate(rot); }
};
