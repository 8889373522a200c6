#include "game/autopilot/ScriptedPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/user/VirtualCoin.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"

namespace {

// The streets the player keeps to when it has nothing better to chase.
constexpr float kHomeRadius = 110.0f;
constexpr float kDragPixels = 220.0f;

engine::ScriptedInput* Script() {
  engine::InputModule* input = engine::InputModule::Current();
  return input ? &input->script() : nullptr;
}

Game* CurrentGame() { return Game::Exists() ? Game::Instance() : nullptr; }

}  // namespace

void ScriptedPlayer::Awake() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  random.Seed(seed ^ 0xA5A5A5A5ULL);
}

void ScriptedPlayer::Update() {
  Game* game = CurrentGame();
  if (!game) return;
  uint64_t serial = game->GetInstanceID();
  if (serial != sceneSerial) {
    // A fresh scene: a new match starts at the title.
    sceneSerial = serial;
    phase = Phase::Title;
    sceneFrame = 0;
    waitFrames = 0;
    pressing = false;
    decidedReward = false;
    tookReward = false;
  }
  ++sceneFrame;
  if (waitFrames > 0) {
    --waitFrames;
    return;
  }
  switch (phase) {
    case Phase::Title: OnTitle(); break;
    case Phase::Playing: OnPlaying(); break;
    case Phase::Finished: OnFinished(); break;
    case Phase::Leaving: break;
  }
}

bool ScriptedPlayer::ButtonReady(const char* name) const {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) return false;
  auto* group = go->GetComponentInParent<engine::CanvasGroup>();
  auto* button = go->GetComponent<engine::Button>();
  return button && button->IsInteractable() && (!group || group->EffectiveAlpha() > 0.99f);
}

void ScriptedPlayer::OnTitle() {
  Game* game = CurrentGame();
  engine::ScriptedInput* script = Script();
  if (game->IsStarted) {
    phase = Phase::Playing;
    return;
  }
  // A person needs a moment to look at the title; the game ignores taps in
  // its first frames anyway.
  if (sceneFrame < 20 + random.Range(0, 20) || !script || !script->idle()) return;
  if (ButtonReady("GameStartButton")) {
    script->TapButton("GameStartButton");
    waitFrames = 30;
  }
}

engine::Vector2 ScriptedPlayer::ChooseDirection() {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* me = manager ? manager->Player() : nullptr;
  if (me) {
    engine::Vector3 p = me->transform().position();
    if (std::hypot(p.x, p.z) > kHomeRadius) {
      engine::Vector2 home{-p.x, -p.z};
      return home.normalized();
    }
  }
  float angle = random.Range(0.0f, 6.2831853f);
  return {std::cos(angle), std::sin(angle)};
}

void ScriptedPlayer::OnPlaying() {
  Game* game = CurrentGame();
  engine::ScriptedInput* script = Script();
  if (!script) return;
  if (game->IsFinished) {
    if (pressing) script->Release();
    pressing = false;
    finishFrame = sceneFrame;
    phase = Phase::Finished;
    waitFrames = 45;
    return;
  }
  if (!script->idle()) return;
  engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f};
  if (!pressing) {
    anchor = centre;
    script->Press(anchor);
    pressing = true;
    nextTurnFrame = sceneFrame;
    return;
  }
  if (sceneFrame >= nextTurnFrame) {
    direction = ChooseDirection();
    nextTurnFrame = sceneFrame + random.Range(30, 120);
  }
  script->Move(anchor + direction * kDragPixels);
}

void ScriptedPlayer::OnFinished() {
  engine::ScriptedInput* script = Script();
  if (!script || !script->idle()) return;
  if (!decidedReward) {
    decidedReward = true;
    tookReward = random.Value() < rewardChance;
  }
  if (tookReward && ButtonReady("RewardCoinButton")) {
    script->TapButton("RewardCoinButton");
    tookReward = false;
    waitFrames = 20;
    return;
  }
  const char* next = ButtonReady("NoThanksButton") && random.Value() < 0.5f ? "NoThanksButton" : "NextButton";
  if (!ButtonReady(next)) return;
  Report();
  script->TapButton(next);
  phase = Phase::Leaving;
}

void ScriptedPlayer::Report() {
  Game* game = CurrentGame();
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* me = manager ? manager->Player() : nullptr;
  MatchReport r;
  r.match = ++reported;
  r.seed = seed;
  r.stage = Game::CurrentLevel;
  r.clear = game->IsCleared();
  r.deadReason = game->Stat.DeadReason.value_or("");
  r.eatCount = me ? me->eatCount : 0;
  r.level = me ? me->Level : 1;
  r.earnedCoin = game->earnedCoin;
  r.rewarded = game->WasRewarded();
  r.coinBalance = game->Coin ? game->Coin->Current() : 0;
  r.playTime = game->Stat.PlayTime;
  r.rank = game->Stat.Rank;
  r.frames = finishFrame;
  if (manager) {
    for (const auto& d : manager->Dinosaurs) {
      if (!d || d->IsPlayer) continue;
      r.bots.push_back({d->PlayerName(), d->Level, d->eatCount, d->IsDead()});
    }
  }
  reportedSerial = sceneSerial;
  if (onReport) onReport(r);
}
