#include "game/autopilot/ScriptedPlayer.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderBackend.h"
#include "framework/ads/AdManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/user/VirtualCoin.h"
#include "game/city/HumanGroup.h"
#include "game/city/MeteorManager.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/autopilot/ShoppingPolicy.h"
#include "game/match/Game.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/GameClearResult.h"
#include "game/progression/LevelManager.h"
#include "game/progression/RankManager.h"

namespace {

// The streets the player keeps to when it has nothing better to chase.
constexpr float kHomeRadius = 130.0f;
// How far it looks for food, and how close a bigger rival makes it run.
constexpr float kSightRadius = 40.0f;
constexpr float kThreatRadius = 22.0f;
constexpr float kDragPixels = 220.0f;
// Frames spent reading a dialog before answering it.
constexpr int kReadingFrames = 45;
// Closer than this a crowd is worth more than a kick; a kick looks this far.
constexpr float kCrowdNearRadius = 12.0f;
constexpr float kKickRadius = 18.0f;
// Room kept from the edge of a meteor's warning circle.
constexpr float kMeteorMargin = 3.0f;

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

engine::ScriptedInput* Script() {
  engine::InputModule* input = engine::InputModule::Current();
  return input ? &input->script() : nullptr;
}

Game* CurrentGame() { return Game::Exists() ? Game::Instance() : nullptr; }

// The number a label shows, when it shows only a number.
std::optional<int64_t> ShownNumber(const engine::Text* text) {
  if (!text || text->text().empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text->text()) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

const engine::Text* LabelAt(const char* object, const char* path) {
  engine::GameObject* go = engine::GameObject::Find(object);
  engine::Transform* t = go ? (path ? go->transform().Find(path) : &go->transform()) : nullptr;
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void ScriptedPlayer::Awake() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  random.Seed(seed ^ 0xA5A5A5A5ULL);
  // Room for every crowd in sight: looking around allocates nothing.
  nearby_.reserve(256);
}

void ScriptedPlayer::Update() {
  Game* game = CurrentGame();
  if (!game) return;
  uint64_t serial = game->GetInstanceID();
  if (serial != sceneSerial) {
    // A fresh scene: the last match is over for good, a new one starts at the title.
    sceneSerial = serial;
    EmitPending();
    phase = Phase::Title;
    sceneFrame = 0;
    waitFrames = 0;
    pressing = false;
    decidedReward = false;
    tookReward = false;
    reportPending = false;
    resultsFrame = 0;
    eggs.OnTitle(reported);
  }
  ++sceneFrame;
  // A full-screen ad covers the game and takes every tap; a person waits it out.
  if (AdOnScreen()) return;
  if (waitFrames > 0) {
    --waitFrames;
    return;
  }
  if (AnswerServiceDialogs()) return;
  switch (phase) {
    case Phase::Title: OnTitle(); break;
    case Phase::Playing: OnPlaying(); break;
    case Phase::Finished: OnFinished(); break;
    case Phase::Leaving: OnLeaving(); break;
  }
}

bool ScriptedPlayer::ButtonReady(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) return false;
  auto* group = go->GetComponentInParent<engine::CanvasGroup>();
  auto* button = go->GetComponent<engine::Button>();
  return button && button->IsInteractable() && (!group || group->EffectiveAlpha() > 0.99f);
}

// The consent question and the rate prompt sit above the game; a person
// answers them before anything else. It accepts the consent (there is no
// other answer) and always asks to be reminded later about rating, so a run
// never opens a browser or a mail program and stays the same for a seed.
bool ScriptedPlayer::AnswerServiceDialogs() {
  engine::ScriptedInput* script = Script();
  if (!script || !script->idle()) return false;
  for (const char* name : {"ConsentAcceptButton", "RatePostponeButton"}) {
    if (!ButtonReady(name)) continue;
    if (pressing) {
      script->Release();
      pressing = false;
    }
    // A person reads the question for a moment before answering.
    if (readingDialog != name) {
      readingDialog = name;
      waitFrames = kReadingFrames;
      return true;
    }
    script->TapButton(name);
    waitFrames = 5;
    return true;
  }
  readingDialog.clear();
  return false;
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
  // A new rank's dialog covers the title until it is closed.
  if (ButtonReady("RankUpOkButton")) {
    script->TapButton("RankUpOkButton");
    waitFrames = 20;
    return;
  }
  // The eggs come first: while it saves for one, it buys nothing else.
  if (int wait = eggs.Step(*script, [](const char* name) { return ButtonReady(name); })) {
    waitFrames = wait;
    return;
  }
  if (!eggs.SavingForEgg() && Shop()) return;
  if (ButtonReady("GameStartButton")) {
    script->TapButton("GameStartButton");
    startUpgrades = {LevelManager::Instance()->PowerLevel(), LevelManager::Instance()->SpeedLevel(),
                     LevelManager::Instance()->GrowthLevel()};
    waitFrames = 30;
  }
}

bool ScriptedPlayer::Shop() {
  std::vector<ShopOffer> offers;
  for (const char* name : {"PowerButton", "SpeedButton", "GrowthButton"}) {
    offers.push_back({name, ShownNumber(LabelAt(name, "PriceBack/Price")), ButtonReady(name)});
  }
  std::optional<int64_t> balance = ShownNumber(LabelAt("HavingCoinText", nullptr));
  std::optional<std::string> choice = ShoppingPolicy::Choose(offers, balance.value_or(0));
  if (!choice) return false;
  Script()->TapButton(*choice);
  waitFrames = 8;
  return true;
}

engine::Vector2 ScriptedPlayer::Flee(const Dinosaur& me, engine::Vector2& food, float& foodDistance) const {
  DinosaurManager* manager = DinosaurManager::Instance();
  engine::Vector2 here = Flat(me.transform().position());
  // Run from rivals whose label shows a higher level, the nearer the harder;
  // chase those that show a lower one.
  engine::Vector2 flee;
  for (const auto& d : manager->Dinosaurs) {
    if (!d || d.Get() == &me || d->IsDead() || !d->gameObject().activeInHierarchy()) continue;
    engine::Vector2 away = here - Flat(d->transform().position());
    float distance = away.magnitude();
    if (d->Level > me.Level && distance < kThreatRadius) {
      flee += away.normalized() * ((kThreatRadius - distance) / kThreatRadius);
    } else if (d->Level < me.Level && distance < foodDistance) {
      foodDistance = distance;
      food = -away;
    }
  }
  return flee;
}

void ScriptedPlayer::LookForFood(const Dinosaur& me, engine::Vector2& food, float& foodDistance) const {
  // Whatever can be eaten in sight: crowds, minions and meat, which is worth
  // going a long way for.
  engine::Vector2 here = Flat(me.transform().position());
  int mask = 1 << engine::LayerMask::NameToLayer("Human");
  engine::Physics::OverlapSphereNonAlloc(me.transform().position(), kSightRadius, nearby_, mask);
  for (engine::Collider* c : nearby_) {
    auto* crowd = c->gameObject().GetComponent<HumanGroup>();
    if (!crowd || !c->enabled() || !crowd->gameObject().activeInHierarchy()) continue;
    engine::Vector2 to = Flat(crowd->transform().position()) - here;
    float distance = to.magnitude() * (crowd->isMeat ? 0.2f : 1.0f);
    if (distance < foodDistance) {
      foodDistance = distance;
      food = to;
    }
  }
}

engine::Vector2 ScriptedPlayer::KickTarget(const Dinosaur& me) const {
  // Nothing to eat close by: kick the nearest car or building, which spills
  // crowds when it falls.
  engine::Vector3 p = me.transform().position();
  engine::Vector2 best;
  float bestDistance = kKickRadius;
  engine::Physics::OverlapSphereNonAlloc(p, kKickRadius, nearby_, 1 << 0);
  for (engine::Collider* c : nearby_) {
    if (!c->enabled() || c->isTrigger()) continue;
    engine::Vector2 to = Flat(c->ClosestPoint(p)) - Flat(p);
    float distance = to.magnitude();
    if (distance < bestDistance && distance > 0.01f) {
      bestDistance = distance;
      best = Flat(c->transform().position()) - Flat(p);
    }
  }
  return best;
}

engine::Vector2 ScriptedPlayer::MeteorEscape(const Dinosaur& me) const {
  if (!MeteorManager::Exists()) return {};
  engine::Vector2 here = Flat(me.transform().position());
  engine::Vector2 away;
  for (const auto& w : MeteorManager::Instance()->warnings) {
    if (!w) continue;
    float radius = MeteorManager::BlastRadius * w->transform().localScale().x + kMeteorMargin;
    engine::Vector2 out = here - Flat(w->transform().position());
    if (out.magnitude() < radius) away += out.sqrMagnitude() > 1e-4f ? out.normalized() : engine::Vector2{1, 0};
  }
  return away;
}

engine::Vector2 ScriptedPlayer::ChooseDirection() {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* me = manager ? manager->Player() : nullptr;
  if (!me) return direction;
  engine::Vector2 here = Flat(me->transform().position());
  engine::Vector2 food;
  float foodDistance = 1e9f;
  engine::Vector2 flee = Flee(*me, food, foodDistance);
  LookForFood(*me, food, foodDistance);
  if (foodDistance > kCrowdNearRadius && flee.sqrMagnitude() == 0) {
    engine::Vector2 kick = KickTarget(*me);
    if (kick.sqrMagnitude() > 0) food = kick;
  }
  engine::Vector2 want = food.sqrMagnitude() > 0 ? food.normalized() : direction;
  if (flee.sqrMagnitude() > 0) want = (want * 0.35f + flee.normalized() * 1.5f).normalized();
  if (here.magnitude() > kHomeRadius) want = (want + (-here).normalized()).normalized();
  // A warning circle on the ground beats everything: out of it first.
  engine::Vector2 escape = MeteorEscape(*me);
  if (escape.sqrMagnitude() > 0) want = escape.normalized();
  if (want.sqrMagnitude() < 1e-6f) {
    float angle = random.Range(0.0f, 6.2831853f);
    want = {std::cos(angle), std::sin(angle)};
  }
  return want;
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
    // A person looks again every few frames, not every frame.
    nextTurnFrame = sceneFrame + random.Range(6, 12);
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
  // The report waits for the results list: its goals pay coins too.
  reportPending = true;
  script->TapButton(next);
  phase = Phase::Leaving;
}

void ScriptedPlayer::OnLeaving() {
  Game* game = CurrentGame();
  engine::ScriptedInput* script = Script();
  if (!reportPending || !script) return;
  if (game->IsSceneLoading()) {
    Report();
    return;
  }
  if (!script->idle() || !ButtonReady("AchievementCloseButton")) return;
  if (resultsFrame == 0) resultsFrame = sceneFrame;
  // Let the rows slide in and be read before closing the list.
  if (sceneFrame - resultsFrame < 60) return;
  Report();
  script->TapButton("AchievementCloseButton");
}

void ScriptedPlayer::Report() {
  Game* game = CurrentGame();
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* me = manager ? manager->Player() : nullptr;
  reportPending = false;
  MatchReport r;
  r.match = reported + 1;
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
  r.rank = game->gameClearResult ? game->gameClearResult->PlayerPlace() : 0;
  r.upgrades = startUpgrades;
  r.exp = RankManager::Instance()->SavedExp();
  r.rankName = RankManager::GetRankString(RankManager::GetRankIndex(r.exp));
  r.frames = finishFrame;
  r.achievementCoins = game->achievementCoins;
  if (ProgressManager* progress = ProgressManager::Exists() ? ProgressManager::Instance() : nullptr) {
    for (const auto& a : progress->UnlockedThisMatch()) r.achievements.push_back(a->GetKey());
  }
  r.stat = game->Stat;
  r.meteors = MeteorManager::Exists() ? MeteorManager::Instance()->struckCount : 0;
  r.minions = me ? me->eatenMinions : 0;
  if (manager) {
    for (const auto& d : manager->Dinosaurs) {
      if (!d || d->IsPlayer) continue;
      r.bots.push_back({d->PlayerName(), d->Level, d->eatCount, d->IsDead()});
    }
  }
  pending = r;
}

void ScriptedPlayer::EmitPending() {
  if (!pending) return;
  const int shown = Orvane::Ads::AdManager::IsLoaded() ? Orvane::Ads::AdManager::Instance().InterstitialsShown() : 0;
  pending->interstitials = shown - interstitialsAtLastReport;
  interstitialsAtLastReport = shown;
  ++reported;
  MatchReport r = std::move(*pending);
  pending.reset();
  if (onReport) onReport(r);
}

bool ScriptedPlayer::AdOnScreen() {
  engine::RenderBackend* backend = engine::RenderBackend::Current();
  return backend && backend->overlay().blocksInput();
}
