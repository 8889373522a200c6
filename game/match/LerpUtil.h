#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "framework/core/ComponentExtensions.h"
#include "game/match/Easing.h"

/// The interface's tweens: sequences that call an action once per frame with
/// a progress from 0 to 1 and always end with exactly 1. Times are seconds of
/// game time; a tween runs on the component that starts it and ends with it.
class LerpUtil {
 public:
  using Progress = std::function<void(float)>;
  /// An easing: progress at a time of a duration.
  using Curve = float (*)(float time, float duration);

  // The tweens keep their action inside the sequence's own (pooled) frame:
  // a lambda passed here is never wrapped in a std::function, so starting a
  // tween allocates nothing.

  /// Linear progress over duration; a duration <= 0 gives one call with 1.
  template <class Action>
  static engine::Sequence Lerp(float duration, Action action) {
    return CommonLerp(duration, std::move(action), nullptr);  // no curve: linear
  }
  template <class Action>
  static engine::Sequence LerpSignInOut(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::SineInOut);
  }
  template <class Action>
  static engine::Sequence LerpSineIn(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::SineIn);
  }
  template <class Action>
  static engine::Sequence LerpSineOut(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::SineOut);
  }
  template <class Action>
  static engine::Sequence LerpCircInOut(float duration, Action action) {
    return CommonLerp(duration, std::move(action), &Easing::CircInOut);
  }
  /// The loop of the eased tweens: action(curve(time, duration)) each frame.
  template <class Action>
  static engine::Sequence CommonLerp(float duration, Action action, Curve curve) {
    float time = 0.0f;
    while (time < duration) {
      if (Present(action)) action(curve ? curve(time, duration) : time / duration);
      co_await engine::NextFrame{};
      time += engine::Time::deltaTime();
    }
    if (Present(action)) action(1.0f);
  }
  /// Like Lerp, stepping every interval seconds instead of every frame.
  static engine::Sequence LerpInterval(float duration, float interval, Progress action);
  /// Starts Lerp on the component.
  template <class Action>
  static engine::SequenceHandle StartLerp(engine::Component& component, float duration, Action action) {
    return component.StartSequence(Lerp(duration, std::move(action)));
  }
  /// Runs the action once after delay seconds (at once for a delay <= 0); a
  /// lambda stays in the sequence's pooled frame, so this allocates nothing.
  template <class Action>
  static engine::SequenceHandle DelayStart(engine::Component& component, float delay, Action action) {
    return Orvane::ComponentExtensions::DoAfterSeconds(component, delay, std::move(action));
  }
  /// Runs the action on the next frame.
  static engine::SequenceHandle Delay1FrameStart(engine::Component& component, std::function<void()> action);
  /// The button pulse: scale to scaleRate and back, each half over expandDuration / 2.
  static engine::SequenceHandle ExpandButton(engine::Component& component, engine::Transform& button,
                                             float scaleRate = 1.25f, float expandDuration = 0.3f);

 private:
  // An empty std::function (or null pointer) is skipped; a lambda is always there.
  template <class Action>
  static bool Present(const Action& action) {
    if constexpr (std::is_pointer_v<Action> || std::is_same_v<Action, Progress>) return action != nullptr;
    else return true;
  }
};
