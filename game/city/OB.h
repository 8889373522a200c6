#pragma once

#include "engine/core/Component.h"

/// Marks an obstacle (on the layer "OB"). Stomping reads it to choose how to
/// push a dinosaur away.
class OB : public engine::Behaviour {
 public:
  /// True on the obstacle a meteor leaves behind.
  bool IsMeteorOB = false;
};
