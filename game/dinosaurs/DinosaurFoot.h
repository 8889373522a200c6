#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class Dinosaur;

/// The solid part with which a dinosaur touches the world. Mouths and bot
/// detectors recognise a rival by its foot. A knock-back switches its
/// collider off.
class DinosaurFoot : public engine::Behaviour {
 public:
  /// The owner.
  engine::Ref<Dinosaur> dinosaur;
  /// The foot's own collider.
  engine::Ref<engine::Collider> Collider;

  void Awake() override;
};
