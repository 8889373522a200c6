/*
 * Holds the tweens and starters that need no template: the stepped tween, the one-frame delay and
 * the button pulse. ExpandButton only starts Pulse on the component; Pulse chains two eased tweens
 * from the header, one out and one back.
 */
#include "game/match/LerpUtil.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/ComponentExtensions.h"

namespace {

engine::Sequence Pulse(engine::Ref<engine::Transform> button, float scaleRate, float expandDuration) {
  if (!button) co_return;
  // The resting scale is read once at the start. The second tween ends with a progress of exactly
  // 1, which puts this very scale back.
  engine::Vector3 from = button->localScale();
  engine::Vector3 to = from * scaleRate;
  co_await LerpUtil::LerpSignInOut(expandDuration / 2.0f, [button, from, to](float p) {
    if (button) button->SetLocalScale(engine::Vector3::LerpUnclamped(from, to, p));
  });
  co_await LerpUtil::LerpSignInOut(expandDuration / 2.0f, [button, from, to](float p) {
    if (button) button->SetLocalScale(engine::Vector3::LerpUnclamped(to, from, p));
  });
}

}  // namespace

engine::Sequence LerpUtil::LerpInterval(float duration, float interval, Progress action) {
  float time = 0.0f;
  while (time < duration) {
    if (action) action(time / duration);
    if (interval > 0.0f) {
      co_await engine::Seconds{interval};
      time += interval;
    } else {
      // A non-positive interval would never advance; fall back to frames.
      co_await engine::NextFrame{};
      time += engine::Time::deltaTime();
    }
  }
  if (action) action(1.0f);
}

engine::SequenceHandle LerpUtil::Delay1FrameStart(engine::Component& component, std::function<void()> action) {
  return Orvane::ComponentExtensions::DoOnNextFrame(component, std::move(action));
}

engine::SequenceHandle LerpUtil::ExpandButton(engine::Component& component, engine::Transform& button,
                                              float scaleRate, float expandDuration) {
  return component.StartSequence(Pulse(&button, scaleRate, expandDuration));
}
