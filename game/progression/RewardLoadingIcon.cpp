/*
 * Polls for a rewarded video without end, so the spinner comes back if a loaded one is no longer
 * available. The turn is 5 degrees a frame, so its speed follows the frame rate.
 */
#include "game/progression/RewardLoadingIcon.h"

#include "engine/core/GameObject.h"
#include "game/progression/RewardedVideo.h"

void RewardLoadingIcon::Start() { StartSequence(Spin(this)); }

engine::Sequence RewardLoadingIcon::Spin(engine::Ref<RewardLoadingIcon> self) {
  while (self) {
    if (RewardedVideo::IsLoaded()) {
      if (self->image) self->image->SetEnabled(false);
      co_await engine::Seconds{0.5};
      co_await engine::NextFrame{};
      continue;
    }
    if (self->image) self->image->SetEnabled(true);
    self->transform().Rotate({0.0f, 0.0f, 5.0f});
    co_await engine::NextFrame{};
  }
}
