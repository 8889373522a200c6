#include "game/match/BackgroundPause.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "game/match/Game.h"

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
  if (paused) Release();
  if (!ApplicationStatusDetector::IsInstantiated()) return;
  ApplicationStatusDetector* status = ApplicationStatusDetector::Instance();
  status->OnSuspend.Remove(suspendHandle);
  status->OnResume.Remove(resumeHandle);
}

void BackgroundPause::Update() {
  if (waitingForTap && engine::Input::GetMouseButtonDown(0)) Release();
}

void BackgroundPause::Pause() {
  if (waitingForTap) {
    // Away again before the tap: still held, from the same moment.
    waitingForTap = false;
    ShowPrompt(false);
  }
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
  const bool inPlay = Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished;
  if (!inPlay) {
    Release();
    return;
  }
  waitingForTap = true;
  ShowPrompt(true);
}

void BackgroundPause::Release() {
  waitingForTap = false;
  ShowPrompt(false);
  if (!paused) return;
  paused = false;
  engine::Time::SetTimeScale(heldTimeScale);
  if (engine::AudioMixer* mixer = engine::AudioMixer::Current()) mixer->SetPaused(false);
}

void BackgroundPause::ShowPrompt(bool shown) {
  if (resumePrompt && resumePrompt->activeSelf() != shown) resumePrompt->SetActive(shown);
}
