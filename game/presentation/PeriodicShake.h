#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"

/// Rolls the main camera from side to side for a moment: a stomp that holds
/// rocks it once, a falling building four times. It keeps nothing between
/// shakes; each one starts from the camera's pose with the roll taken out.
class PeriodicShake : public engine::Behaviour {
 public:
  /// Length of one swing, in seconds.
  static constexpr float SwingDuration = 0.05f;

  /// Stops a running shake and starts one of shakeCount swings.
  void PlayShake(int shakeCount = 4);

 private:
  static engine::Sequence Shake(engine::Ref<PeriodicShake> self, int shakeCount);
  void SetRoll(const engine::Vector3& rest, float from, float to, float t);
};
