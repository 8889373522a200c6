#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

/// A figure's round shadow: it stays on the ground under the figure and
/// shrinks as the figure flies higher, instead of going up with it.
class GroundShadow : public engine::Behaviour {
 public:
  /// Height of the disc above the ground.
  static constexpr float Lift = 0.03f;
  /// Height at which the disc has shrunk to its smallest.
  static constexpr float FadeHeight = 6.0f;

  /// Puts a disc (a child of its figure) where it belongs this frame;
  /// lifted tells whether it was moved off its place under the figure,
  /// and is kept by the caller from one frame to the next.
  static void Place(engine::Transform& disc, bool& lifted);

  void LateUpdate() override;

 private:
  bool lifted_ = false;
};
