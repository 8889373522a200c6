#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

/// The interface's tweens: sequences that call an action once per frame with
/// a progress from 0 to 1 and always end with exactly 1. Times are seconds of
/// game time; a tween runs on the component that starts it and ends with it.
class LerpUtil {
 public:
  using Progress = std::function<void(float)>;
  using Curve = std::function<float(float, float)>;

  /// Linear progress over duration; a duration <= 0 gives one call with 1.
  static engine::Sequence Lerp(float duration, Progress action);
  static engine::Sequence LerpSignInOut(float duration, Progress action);
  static engine::Sequence LerpSineIn(float duration, Progress action);
  static engine::Sequence LerpSineOut(float duration, Progress action);
  static engine::Sequence LerpCircInOut(float duration, Progress action);
  /// The loop of the eased tweens: action(curve(time, duration)) each frame.
  static engine::Sequence CommonLerp(float duration, Progress action, Curve curve);
  /// Like Lerp, stepping every interval seconds instead of every frame.
  static engine::Sequence LerpInterval(float duration, float interval, Progress action);
  /// Starts Lerp on the component.
  static engine::SequenceHandle StartLerp(engine::Component& component, float duration, Progress action);
  /// Runs the action once after delay seconds.
  static engine::SequenceHandle DelayStart(engine::Component& component, float delay, std::function<void()> action);
  /// Runs the action on the next frame.
  static engine::SequenceHandle Delay1FrameStart(engine::Component& component, std::function<void()> action);
  /// The button pulse: scale to scaleRate and back, each half over expandDuration / 2.
  static engine::SequenceHandle ExpandButton(engine::Component& component, engine::Transform& button,
                                             float scaleRate = 1.25f, float expandDuration = 0.3f);
};
