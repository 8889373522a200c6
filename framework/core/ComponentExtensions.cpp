/*
 * Implements delayed and repeated calls as coroutines that run on a component. The public methods
 * screen their arguments first: a missing action starts nothing, and a delay of zero or less runs
 * the action directly, with an empty handle as the result. What remains goes through Run to one of
 * the private sequences, which wait on the engine and then call back. The sequences that report
 * elapsed time measure it from a start time read on their own first step, and a Beat chooses both
 * the clock they read and the wait between calls.
 */
#include "framework/core/ComponentExtensions.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace Orvane {
namespace {

using engine::Sequence;
using Action = ComponentExtensions::Action;
using Update = ComponentExtensions::Update;

// Which clock a repeated update reads, and what it waits for between calls.
enum class Beat { Frame, EndOfFrame, FixedStep };

// Within this much of the end a clock counts as "at" the end: frame times
// add up in binary fractions.
constexpr double kClockEpsilon = 1e-6;

// Frame and EndOfFrame share the scaled game clock; only FixedStep reads the physics clock. Start
// and current time must come from the same beat, or the elapsed time would mix two clocks.
double Now(Beat beat) {
  const engine::TimeState& t = engine::Engine::Current().time();
  return beat == Beat::FixedStep ? t.fixedTime : t.time;
}

Sequence WaitBeat(Beat beat) {
  switch (beat) {
    case Beat::Frame: co_await engine::NextFrame{}; break;
    case Beat::EndOfFrame: co_await engine::EndOfFrame{}; break;
    case Beat::FixedStep: co_await engine::FixedStep{}; break;
  }
}

// Like the other sequences here, this takes its arguments by value: they then live in the
// coroutine's frame, whereas a reference could dangle once the caller has returned and the
// sequence is still waiting.
Sequence ThenRun(Sequence wait, Action action) {
  co_await wait;
  action();
}

Sequence AfterSeconds(double seconds, bool realtime, Action action) {
  if (realtime) co_await engine::SecondsRealtime{seconds};
  else co_await engine::Seconds{seconds};
  action();
}

// The second wait begins only after the delay has passed, so the action lands on the first such
// beat after the delay, not exactly at its end.
Sequence AfterSecondsThen(double seconds, Sequence then, Action action) {
  co_await engine::Seconds{seconds};
  co_await then;
  action();
}

Sequence AfterFrames(int frames, Action action) {
  co_await engine::Frames{frames};
  action();
}

// Numbers the calls from 1. The immediate call counts as one of them: times 3 gives calls 1, 2 and
// 3 with two waits between them if immediate, three waits otherwise.
Sequence Repeatedly(double interval, bool immediate, int times, ComponentExtensions::CountAction action) {
  int count = 0;
  if (immediate) {
    count = 1;
    action(count);
  }
  // Tested before the wait, so times 1 with an immediate call ends without waiting. A count going
  // up from 0 does not meet -1, which makes that value endless.
  while (count != times) {
    co_await engine::Seconds{interval};
    ++count;
    action(count);
  }
}

Sequence Forever(Beat beat, Update update) {
  double start = Now(beat);
  // A per-frame update makes its first call without waiting, with elapsed 0. The other beats wait
  // first, so that even the first call falls at the end of a frame or after a physics step; start
  // is read before that wait, so their first elapsed value may be above 0.
  if (beat != Beat::Frame) co_await WaitBeat(beat);
  for (;;) {
    update(static_cast<float>(Now(beat) - start));
    co_await WaitBeat(beat);
  }
}

// Calls update while the clock is within the span, then finish on the first beat beyond it. With
// seconds 1 and frames 0.3 apart, update gets 0, 0.3, 0.6 and 0.9, and finish runs at 1.2; update
// is not given a closing 1.0, so an end state belongs in finish.
Sequence ForSeconds(Beat beat, double seconds, Update update, Action finish) {
  double start = Now(beat);
  double end = start + seconds;
  if (beat != Beat::Frame) co_await WaitBeat(beat);
  for (;;) {
    double now = Now(beat);
    if (now > end + kClockEpsilon) break;
    // The clamp hides the tolerance from the callback: a clock reading 1.0000005 in a 1 second
    // span still passes the test above but is reported as 1.
    update(static_cast<float>(std::clamp(now - start, 0.0, seconds)));
    co_await WaitBeat(beat);
  }
  if (finish) finish();
}

Sequence Cycles(double seconds, ComponentExtensions::CycleUpdate update, ComponentExtensions::CountAction finish) {
  int cycle = 0;
  double start = Now(Beat::Frame);
  for (;;) {
    double now = Now(Beat::Frame);
    if (now > start + seconds + kClockEpsilon) {
      ++cycle;
      if (finish) finish(cycle);
      // The new cycle starts at this frame's time, not at the exact end of the old one, so the
      // overshoot is dropped. With seconds 1 and frames 0.4 apart, the frame at 1.2 calls
      // finish(1) and then update(1, 0), and the next cycle counts from 1.2. A long frame
      // therefore ends one cycle at most.
      start = now;
    }
    update(cycle, static_cast<float>(std::clamp(now - start, 0.0, seconds)));
    co_await engine::NextFrame{};
  }
}

engine::SequenceHandle Run(engine::Component& c, Sequence s) { return c.StartSequence(std::move(s)); }

// Shared by the three timed variants. A span of zero or less skips update and calls finish before
// returning.
engine::SequenceHandle EveryWithSeconds(engine::Component& c, Beat beat, float seconds, Update update,
                                        Action finish) {
  if (seconds <= 0.0f) {
    if (finish) finish();
    return {};
  }
  if (!update) {
    if (!finish) return {};
    // With only finish to run, a plain delay replaces a wake-up on every frame. The other beats
    // keep the loop with an empty update, so that finish still falls on their beat.
    if (beat == Beat::Frame) return ComponentExtensions::DoAfterSeconds(c, seconds, std::move(finish));
    update = [](float) {};
  }
  return Run(c, ForSeconds(beat, seconds, std::move(update), std::move(finish)));
}

}  // namespace

engine::SequenceHandle ComponentExtensions::DoOnNextFrame(engine::Component& c, Action action) {
  if (!action) return {};
  return Run(c, ThenRun(WaitBeat(Beat::Frame), std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoOnEndOfFrame(engine::Component& c, Action action) {
  if (!action) return {};
  return Run(c, ThenRun(WaitBeat(Beat::EndOfFrame), std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoOnNextFixedUpdate(engine::Component& c, Action action) {
  if (!action) return {};
  return Run(c, ThenRun(WaitBeat(Beat::FixedStep), std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoAfterFrames(engine::Component& c, int frames, Action action) {
  if (!action) return {};
  if (frames <= 0) {
    // Runs inside this call, before the caller has a handle, so it cannot be cancelled.
    action();
    return {};
  }
  return Run(c, AfterFrames(frames, std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoAfterSeconds(engine::Component& c, float seconds, Action action) {
  if (!action) return {};
  if (seconds <= 0.0f) {
    action();
    return {};
  }
  return Run(c, AfterSeconds(seconds, false, std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoAfterSecondsOnEndOfFrame(engine::Component& c, float seconds,
                                                                       Action action) {
  if (!action) return {};
  if (seconds <= 0.0f) {
    action();
    return {};
  }
  return Run(c, AfterSecondsThen(seconds, WaitBeat(Beat::EndOfFrame), std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoAfterSecondsOnFixedUpdate(engine::Component& c, float seconds,
                                                                        Action action) {
  if (!action) return {};
  if (seconds <= 0.0f) {
    action();
    return {};
  }
  return Run(c, AfterSecondsThen(seconds, WaitBeat(Beat::FixedStep), std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoAfterSecondsRealtime(engine::Component& c, float seconds,
                                                                   Action action) {
  if (!action) return {};
  if (seconds <= 0.0f) {
    action();
    return {};
  }
  return Run(c, AfterSeconds(seconds, true, std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoRepeatedly(engine::Component& c, float interval, bool immediate,
                                                         int times, CountAction action) {
  // An interval of zero or less is refused even when immediate is set, so not even the first call
  // is made.
  if (times == 0 || !action || interval <= 0.0f) return {};
  return Run(c, Repeatedly(interval, immediate, times, std::move(action)));
}

engine::SequenceHandle ComponentExtensions::DoOnEveryUpdate(engine::Component& c, Update update) {
  if (!update) return {};
  return Run(c, Forever(Beat::Frame, std::move(update)));
}

engine::SequenceHandle ComponentExtensions::DoOnEveryUpdate(engine::Component& c, float seconds, Update update,
                                                            Action finish) {
  return EveryWithSeconds(c, Beat::Frame, seconds, std::move(update), std::move(finish));
}

engine::SequenceHandle ComponentExtensions::DoOnEveryEndOfFrame(engine::Component& c, Update update) {
  if (!update) return {};
  return Run(c, Forever(Beat::EndOfFrame, std::move(update)));
}

engine::SequenceHandle ComponentExtensions::DoOnEveryEndOfFrame(engine::Component& c, float seconds,
                                                                Update update, Action finish) {
  return EveryWithSeconds(c, Beat::EndOfFrame, seconds, std::move(update), std::move(finish));
}

engine::SequenceHandle ComponentExtensions::DoOnEveryFixedUpdate(engine::Component& c, Update update) {
  if (!update) return {};
  return Run(c, Forever(Beat::FixedStep, std::move(update)));
}

engine::SequenceHandle ComponentExtensions::DoOnEveryFixedUpdate(engine::Component& c, float seconds,
                                                                 Update update, Action finish) {
  return EveryWithSeconds(c, Beat::FixedStep, seconds, std::move(update), std::move(finish));
}

engine::SequenceHandle ComponentExtensions::DoRepeatedlyOnUpdateInSeconds(engine::Component& c, float seconds,
                                                                          CycleUpdate update,
                                                                          CountAction finish) {
  if (seconds <= 0.0f) return {};
  // Without an update, a repeating timer is enough. It is not immediate, so finish first gets 1
  // after one full interval, the same numbering as in Cycles; if finish is null too, DoRepeatedly
  // starts nothing.
  if (!update) return DoRepeatedly(c, seconds, false, -1, std::move(finish));
  return Run(c, Cycles(seconds, std::move(update), std::move(finish)));
}

}  // namespace Orvane
