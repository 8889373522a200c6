#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"

/// A big bonus lying in the city, worth 300 humans to the player alone. It
/// takes a free meat point of the city when it first becomes active and
/// bobs up and down on it to catch the eye. How eaters see it is on the
/// HumanGroup beside it.
class Meat : public engine::Behaviour {
 public:
  /// The visible piece, a child; it is what bobs.
  engine::Ref<engine::Transform> body;

  void Start() override;

 private:
  static engine::Sequence Bob(engine::Ref<Meat> self, engine::Vector3 from, engine::Vector3 to);
};
