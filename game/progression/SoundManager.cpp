#include "game/progression/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/match/ScreenUtil.h"
#include "platform/StoredSettings.h"

using engine::AudioSource;
using engine::Ref;

void SoundManager::Awake() {
  if (CheckInstance()) return;
  engine::Object::DontDestroyOnLoad(&gameObject());
  audioSources.clear();
  for (AudioSource* s : GetComponentsInChildren<AudioSource>(true)) audioSources.emplace_back(s);
  SetMute(platform::StoredSettings::Mute());
  if (Crowd) Crowd->volume = 0.0f;
  // Bites come thick and fast: they overlap, a little higher or lower each
  // time, and never more than a few at once.
  if (Eat) {
    Eat->maxVoices = EatVoices;
    Eat->pitchJitter = 0.08f;
  }
  // Meteors come several at a time in a late shower: each falls and lands
  // with its own whistle and blast, not by cutting off the last one's.
  for (const Ref<AudioSource>* layered : {&Whistle, &Bomb, &Destruction}) {
    if (!*layered) continue;
    (*layered)->maxVoices = 3;
    (*layered)->pitchJitter = 0.04f;
  }
  engine::Button::clickFeedback = [] {
    if (SoundManager* sound = Find()) Play(sound->Click);
  };
}

void SoundManager::OnDestroy() {
  const bool current = Exists() && Instance() == this;
  AutoCreateSingletonComponent::OnDestroy();
  if (current) engine::Button::clickFeedback = nullptr;
}

void SoundManager::PlayMusic(const Ref<AudioSource>& music) {
  for (const Ref<AudioSource>* loop : {&TitleMusic, &MatchMusic}) {
    if (*loop && *loop != music) (*loop)->Stop();
  }
  if (music && !music->isPlaying()) music->Play();
}

void SoundManager::StopMusic() { PlayMusic(nullptr); }

void SoundManager::StopMatchLoops() {
  Stop(Crowd);
  Stop(Footstep);
  StopMusic();
}

bool SoundManager::Mute() const { return Crowd && Crowd->mute; }

void SoundManager::SetMute(bool mute) {
  for (const Ref<AudioSource>& s : audioSources) {
    if (s) s->mute = mute;
  }
  platform::StoredSettings::SetMute(mute);
  // Committed at once: a player who mutes and then kills the app expects
  // silence at the next launch.
  platform::StoredSettings::Save();
}

void SoundManager::CrowdShout() {
  // Two swells running together would both write the volume each frame.
  if (shout) StopSequence(shout);
  shout = StartSequence(Shout(this, Crowd ? Crowd->volume : 0.0f));
}

engine::Sequence SoundManager::Shout(Ref<SoundManager> self, float swellFrom) {
  // Rises from the volume at the call, so an interrupted swell doesn't jump: from 0.6, halfway
  // gives 0.8.
  co_await LerpUtil::Lerp(0.3f, [self, swellFrom](float t) {
    if (self && self->Crowd) self->Crowd->volume = swellFrom + (1.0f - swellFrom) * t;
  });
  co_await engine::Seconds{engine::Random::Range(1.0f, 1.5f)};
  // Sinks to 0.2 and not to silence, so the crowd stays faintly audible after the first shout.
  co_await LerpUtil::Lerp(1.0f, [self](float t) {
    if (self && self->Crowd) self->Crowd->volume = 1.0f + (0.2f - 1.0f) * t;
  });
  if (self) self->shout = {};
}

bool SoundManager::ShouldPlay(const engine::Vector3& position) const { return ScreenUtil::IsInScreen(position); }

void SoundManager::Play(const Ref<AudioSource>& source) {
  if (!source) return;
  if (SoundManager* sound = Find(); sound && sound->IsGoodNews(source) && HoldsGoodNews()) return;
  source->Play();
}

bool SoundManager::IsGoodNews(const Ref<AudioSource>& source) const {
  return source == RankUp || source == LevelUp || source == Achievement || source == Coin;
}

bool SoundManager::HoldsGoodNews() {
  // GAME OVER has the stage to itself: cheerful sounds wait for the end panel.
  if (!Game::Exists()) return false;
  const Game& game = *Game::Instance();
  return game.IsFinished && !game.IsCleared() && !game.ResultsShown();
}

void SoundManager::Stop(const Ref<AudioSource>& source) {
  if (source) source->Stop();
}

SoundManager* SoundManager::Find() { return Exists() ? Instance() : engine::FindObjectOfType<SoundManager>(); }
