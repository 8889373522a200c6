/*
 * Drives a VideoPlayer and copies its texture to a RawImage. Play starts a sequence that prepares
 * the clip, waits until it is ready, starts it, calls onStart and then refreshes the image each
 * frame. Awake must have found both components first; without a video player the sequence ends at
 * once and onStart does not run.
 */
#include "framework/crosspromotion/UIVideoPlayer.h"

#include "engine/core/GameObject.h"

namespace Orvane::CrossPromotion {

void UIVideoPlayer::Awake() {
  image = gameObject().GetComponent<engine::RawImage>();
  videoPlayer = gameObject().GetComponent<VideoPlayer>();
}

void UIVideoPlayer::Start() {
  if (image) image->SetColor(engine::Color::white());
}

void UIVideoPlayer::Play() { playing = StartSequence(PlaySequence(this, {})); }

void UIVideoPlayer::Play(const std::string& clip, std::function<void()> onStart) {
  // Ends the previous sequence first, so two never drive the same player and an old onStart cannot
  // fire for the new clip.
  Stop();
  if (videoPlayer) videoPlayer->clip = clip;
  playing = StartSequence(PlaySequence(this, std::move(onStart)));
}

void UIVideoPlayer::Stop() {
  if (playing) StopSequence(playing);
  playing = {};
  if (videoPlayer) videoPlayer->Stop();
}

engine::Sequence UIVideoPlayer::PlaySequence(engine::Ref<UIVideoPlayer> self, std::function<void()> onStart) {
  if (!self || !self->videoPlayer) co_return;
  self->videoPlayer->Prepare();
  // The component may be destroyed during any wait, so self is tested again after each one.
  while (self && self->videoPlayer && !self->videoPlayer->isPrepared()) {
    co_await engine::Seconds{self->waitTime};
  }
  if (!self || !self->videoPlayer) co_return;
  self->videoPlayer->Play();
  if (self->image) self->image->texture = self->videoPlayer->texture();
  if (onStart) onStart();
  while (self && self->videoPlayer && self->videoPlayer->isPlaying()) {
    // The video player makes a new texture for each frame it draws, so the image must be given it
    // again. The last one stays up when the clip ends.
    if (self->image) self->image->texture = self->videoPlayer->texture();
    co_await engine::NextFrame{};
  }
}

}  // namespace Orvane::CrossPromotion
