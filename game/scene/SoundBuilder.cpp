#include "game/scene/SoundBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundKit.h"
#include "engine/core/GameObject.h"
#include "game/progression/SoundManager.h"

using engine::AudioSource;
using engine::Ref;

namespace {

struct Voice {
  Ref<AudioSource> SoundManager::*field;
  const char* clip;
  float volume;
  bool loop;
};

// Loudness by ear against the bite, the sound heard most: jingles and the
// roar a little under it, the steps and the crowd well under it, so a long
// match never tires the ear. The crowd's own volume is the swell's.
constexpr Voice kVoices[] = {
    {&SoundManager::Crowd, "CrowdMurmur", 1.0f, true},    {&SoundManager::Destruction, "Crash", 0.75f, false},
    {&SoundManager::Bomb, "Bomb", 0.85f, false},          {&SoundManager::Coin, "Coin", 0.6f, false},
    {&SoundManager::Dinosaur, "Roar", 0.7f, false},       {&SoundManager::Eat, "Bite", 0.8f, false},
    {&SoundManager::Footstep, "Footsteps", 0.35f, true},  {&SoundManager::LevelUp, "LevelUp", 0.7f, false},
    {&SoundManager::Finish, "Fanfare", 0.7f, false},      {&SoundManager::Achievement, "Achievement", 0.7f, false},
    {&SoundManager::RankUp, "RankUp", 0.7f, false},       {&SoundManager::ShakeEgg, "EggShake", 0.7f, false},
    {&SoundManager::OpenEgg, "EggOpen", 0.75f, false},
    // Music sits under everything: it carries the mood, the effects tell what happens.
    {&SoundManager::TitleMusic, "MusicTitle", 0.35f, true}, {&SoundManager::MatchMusic, "MusicPlay", 0.3f, true},
    {&SoundManager::CountBeep, "Beep", 0.7f, false},        {&SoundManager::CountGo, "Go", 0.8f, false},
    {&SoundManager::CountTick, "Tick", 0.5f, false},        {&SoundManager::Click, "Click", 0.6f, false},
    {&SoundManager::Whistle, "Whistle", 0.55f, false},      {&SoundManager::Fail, "FailSting", 0.8f, false},
};

}  // namespace

SoundManager* SoundBuilder::Build() {
  engine::GameObject* root = engine::GameObject::Create("SoundManager");
  root->SetActive(false);
  auto* manager = root->AddComponent<SoundManager>();
  for (const Voice& v : kVoices) {
    engine::GameObject* go = engine::GameObject::Create(std::string(v.clip), &root->transform());
    auto* source = go->AddComponent<AudioSource>();
    source->clip = engine::SoundKit::Get(v.clip);
    source->volume = v.volume;
    source->loop = v.loop;
    manager->*(v.field) = source;
  }
  return manager;
}
