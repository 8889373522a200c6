#pragma once

#include "engine/core/Component.h"

/// A figure's round shadow: it stays on the ground under the figure and
/// shrinks as the figure flies higher, instead of going up with it.
class GroundShadow : public engine::Behaviour {
 public:
  /// Height of the disc above the ground.
  static constexpr float Lift = 0.03f;
  /// Height at which the disc has shrunk to its smallest.
  static constexpr float FadeHeight = 6.0f;

  void LateUpdate() override;

 private:
  bool lifted_ = false;
};
