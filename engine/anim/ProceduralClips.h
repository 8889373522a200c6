#pragma once

#include "engine/anim/AnimationClip.h"

namespace engine {

/// The clips of our box-built creatures. They move the bones "Body",
/// "Head", "Jaw", "Tail", "LegL", "LegR", "ArmL" and "ArmR" where a rig has
/// them (a human has no tail or jaw; the clips still fit).
class ProceduralClips {
 public:
  /// Legs and arms swing in turn, the tail sways and the body bobs.
  /// strides: steps per second.
  static AnimationClip Run(float strides = 2.5f, float swingDegrees = 35.0f);
  /// Breathing and a lazy tail.
  static AnimationClip Idle();
  /// Head lunges and the jaw snaps; then goes to state "next" ("" holds the end pose).
  static AnimationClip Bite(const std::string& next = "");
  /// Falls onto its side and stays there.
  static AnimationClip Death();
};

}  // namespace engine
