#include "game/scene/GameLayers.h"

#include <initializer_list>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace {
void Only(int layer, std::initializer_list<int> touches) {
  for (int other = 0; other < engine::LayerMask::kLayerCount; ++other) {
    bool keep = false;
    for (int t : touches) keep |= t == other;
    engine::Physics::IgnoreLayerCollision(layer, other, !keep);
  }
}
}  // namespace

void GameLayers::Configure() {
  engine::LayerMask::SetLayerName(Thrown, "Thrown");
  engine::LayerMask::SetLayerName(Human, "Human");
  engine::LayerMask::SetLayerName(RexBody, "RexBody");
  engine::LayerMask::SetLayerName(RexMouth, "RexMouth");
  engine::LayerMask::SetLayerName(RexDetector, "RexDetector");
  engine::LayerMask::SetLayerName(RexFoot, "RexFoot");
  engine::LayerMask::SetLayerName(OB, "OB");
  for (int a = 0; a < engine::LayerMask::kLayerCount; ++a) {
    for (int b = 0; b < engine::LayerMask::kLayerCount; ++b) engine::Physics::IgnoreLayerCollision(a, b, false);
  }
  // Bodies only keep dinosaurs apart from each other's feet; the feet do the
  // touching of the world. Mouths and detectors are triggers that look for
  // food and rivals. Crowds walk through one another.
  Only(RexBody, {RexFoot, RexMouth, RexDetector, Ground});
  // Living dinosaurs and crowds keep their height by constraint, so only a
  // dead dinosaur's body needs the ground; contacts with it cost every step.
  Only(RexFoot, {Human, RexBody, Default, OB, RexMouth});
  Only(RexMouth, {Human, RexBody, RexFoot});
  Only(RexDetector, {Human, RexBody});
  Only(Human, {Default, OB, RexFoot, RexMouth, RexDetector});
  Only(Thrown, {Ground, Thrown});
  Only(OB, {RexFoot, Human, Default});
}
