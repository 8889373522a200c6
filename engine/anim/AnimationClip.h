#pragma once

#include <cstdint>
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
  /// Nonzero when the sampler is a pure function of time: clips sharing a
  /// key write the same pose at the same time, so animators playing them in
  /// step (a crowd) sample once. Copies keep it; a new sampler needs a new
  /// key (NewShareKey) or 0.
  uint64_t shareKey = 0;
  /// A key no clip has yet.
  static uint64_t NewShareKey();
  /// State to go to when a non-looping clip ends ("" holds the last pose).
  std::string next;
};

}  // namespace engine
