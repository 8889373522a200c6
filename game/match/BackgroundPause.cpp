#include "game/match/BackgroundPause.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "framework/core/ApplicationStatusDetector.h"

using Orvane::ApplicationStatusDetector;

void BackgroundPause::Awake() {
  engine::Ref<BackgroundPause> self(this);
  ApplicationStatusDetector* status = ApplicationStatusDetector::Instance();
  suspendHandle = status->OnSuspend.Add([self] {
    if (self) self->Pause();
  });
  resumeHandle = status->OnResume.Add([self](platform::TimeSpan) {
    if (self) self->Resume();
  });
}

void BackgroundPause::Start() {
  // A scene that loads while the app is away (a reload queued just before)
  // starts held: the load set the time scale back to 1.
  if (ApplicationStatusDetector::Instance()->IsSuspended()) Pause();
}

void BackgroundPause::OnDestroy() {
  if (paused) Resume();
  if (!ApplicationStatusDetector::IsInstantiated()) return;
  ApplicationStatusDetector* status = ApplicationStatusDetector::Instance();
  status->OnSuspend.Remove(suspendHandle);
  status->OnResume.Remove(resumeHandle);
}

void BackgroundPause::Pause() {
  if (paused) return;
  paused = true;
  heldTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  // Every sound of SoundManager plays through the mixer, so holding the
  // mixer holds them all, the crowd's swell and the steps included.
  if (engine::AudioMixer* mixer = engine::AudioMixer::Current()) mixer->SetPaused(true);
}

void BackgroundPause::Resume() {
  if (!paused) return;
  paused = false;
  engine::Time::SetTimeScale(heldTimeScale);
  if (engine::AudioMixer* mixer = engine::AudioMixer::Current()) mixer->SetPaused(false);
}
