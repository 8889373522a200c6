#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPose.h"

namespace engine {

/// A procedural animation: a function of time that writes a pose.
struct AnimationClip {
  /// Writes the pose at a time in seconds (0 to length), naming bones by
  /// their place in `bones`.
  using Sampler = std::function<void(float time, AnimationPose& pose)>;

  std::string name;
  /// The bones the sampler moves; an animator finds them on its rig once,
  /// not every frame.
  std::vector<std::string> bones;
  /// Seconds of one pass.
  float length = 1.0f;
  /// Loops forever, or holds its last pose (or moves on to next).
  bool loop = true;
  Sampler sample;
  /// State to go to when a non-looping clip ends ("" holds the last pose).
  std::string next;
};

}  // namespace engine
