#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace Orvane {

/// Scheduling on behalf of a component: run an action later, repeatedly or
/// every frame. Each call returns the handle of the sequence it started, or
/// an empty handle when it started nothing. Stopping the component's
/// sequences, or destroying it, cancels what is pending. Game time is the
/// scaled clock; real time ignores the time scale; the fixed-step clock
/// advances once per physics step.
class ComponentExtensions {
 public:
  using Action = std::function<void()>;
  using CountAction = std::function<void(int)>;
  using Update = std::function<void(float)>;
  using CycleUpdate = std::function<void(int, float)>;

  /// Runs the action on the next frame.
  static engine::SequenceHandle DoOnNextFrame(engine::Component& c, Action action);
  /// Runs it at the end of this frame, after drawing.
  static engine::SequenceHandle DoOnEndOfFrame(engine::Component& c, Action action);
  /// Runs it after the next physics step.
  static engine::SequenceHandle DoOnNextFixedUpdate(engine::Component& c, Action action);
  /// Waits frames, then runs; frames <= 0 runs at once.
  static engine::SequenceHandle DoAfterFrames(engine::Component& c, int frames, Action action);
  /// Waits seconds of game time, then runs; seconds <= 0 runs at once.
  static engine::SequenceHandle DoAfterSeconds(engine::Component& c, float seconds, Action action);
  /// As above for a lambda: it stays in the sequence's own (pooled) frame
  /// instead of a std::function, so a delayed call allocates nothing.
  template <class Lambda>
    requires(std::is_class_v<std::decay_t<Lambda>> && !std::is_same_v<std::decay_t<Lambda>, Action> &&
             std::is_invocable_v<Lambda&>)
  static engine::SequenceHandle DoAfterSeconds(engine::Component& c, float seconds, Lambda action) {
    if (seconds <= 0.0f) {
      action();
      return {};
    }
    return c.StartSequence(AfterGameSeconds(seconds, std::move(action)));
  }
  /// As DoAfterSeconds, then waits for the end of that frame.
  static engine::SequenceHandle DoAfterSecondsOnEndOfFrame(engine::Component& c, float seconds, Action action);
  /// As DoAfterSeconds, then waits for the next physics step.
  static engine::SequenceHandle DoAfterSecondsOnFixedUpdate(engine::Component& c, float seconds, Action action);
  /// As DoAfterSeconds, counting real time.
  static engine::SequenceHandle DoAfterSecondsRealtime(engine::Component& c, float seconds, Action action);
  /// action(1) at once if immediate, then action(n) every interval until n
  /// equals times (-1: forever). Nothing for times 0, a null action or interval <= 0.
  static engine::SequenceHandle DoRepeatedly(engine::Component& c, float interval, bool immediate, int times,
                                             CountAction action);
  static engine::SequenceHandle DoRepeatedly(engine::Component& c, float interval, CountAction action) {
    return DoRepeatedly(c, interval, true, -1, std::move(action));
  }
  static engine::SequenceHandle DoRepeatedly(engine::Component& c, float interval, bool immediate,
                                             CountAction action) {
    return DoRepeatedly(c, interval, immediate, -1, std::move(action));
  }
  /// update(elapsed) every frame from this one on, forever.
  static engine::SequenceHandle DoOnEveryUpdate(engine::Component& c, Update update);
  /// update(elapsed) every frame while elapsed <= seconds, then finish once.
  static engine::SequenceHandle DoOnEveryUpdate(engine::Component& c, float seconds, Update update,
                                                Action finish = {});
  /// As DoOnEveryUpdate, each call at the end of a frame.
  static engine::SequenceHandle DoOnEveryEndOfFrame(engine::Component& c, Update update);
  static engine::SequenceHandle DoOnEveryEndOfFrame(engine::Component& c, float seconds, Update update,
                                                    Action finish = {});
  /// As DoOnEveryUpdate, after each physics step on the fixed-step clock.
  static engine::SequenceHandle DoOnEveryFixedUpdate(engine::Component& c, Update update);
  static engine::SequenceHandle DoOnEveryFixedUpdate(engine::Component& c, float seconds, Update update,
                                                     Action finish = {});
  /// Endless cycles of the given length: update(cycle, elapsed) each frame,
  /// finish(cycle) as each cycle ends.
  static engine::SequenceHandle DoRepeatedlyOnUpdateInSeconds(engine::Component& c, float seconds,
                                                              CycleUpdate update, CountAction finish = {});
 private:
  template <class Lambda>
  static engine::Sequence AfterGameSeconds(double seconds, Lambda action) {
    co_await engine::Seconds{seconds};
    action();
  }
};

}  // namespace Orvane
