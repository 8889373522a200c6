#include "game/autopilot/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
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
#include "game/dinosaurs/Player.h"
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
// How far the thumb drags, as a share of the stick's radius.
constexpr float kDragShare = 0.8f;
// Frames spent reading a dialog before answering it.
constexpr int kReadingFrames = 45;
// Closer than this a crowd is worth more than a kick; a kick looks this far.
constexpr float kCrowdNearRadius = 12.0f;
constexpr float kKickRadius = 18.0f;
// Room kept from the edge of a meteor's warning circle.
constexpr float kMeteorMargin = 3.0f;
// Ways out of a meteor's circle it weighs.
constexpr int kDodgeHeadings = 24;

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
  rays_.reserve(64);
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

ScriptedPlayer::ConsentAnswer ScriptedPlayer::ConsentAnswerNamed(const std::string& word) {
  if (word == "refuse") return ConsentAnswer::Refuse;
  if (word == "refuse-then-accept") return ConsentAnswer::RefuseThenAccept;
  return ConsentAnswer::Accept;
}

const char* ScriptedPlayer::ConsentButton() const {
  // Once it has gone to the privacy settings to change its mind, the answer there is yes.
  if (consentAnswer == ConsentAnswer::Accept || privacyStep > 0) return "ConsentAcceptButton";
  return "ConsentDeclineButton";
}

// The consent question and the rate prompt sit above the game; a person
// answers them before anything else. It answers the consent as told and
// always asks to be reminded later about rating, so a run never opens a
// browser or a mail program and stays the same for a seed.
bool ScriptedPlayer::AnswerServiceDialogs() {
  engine::ScriptedInput* script = Script();
  if (!script || !script->idle()) return false;
  for (const char* name : {ConsentButton(), "RatePostponeButton"}) {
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

bool ScriptedPlayer::ChangePrivacy() {
  if (consentAnswer != ConsentAnswer::RefuseThenAccept || reported < 1 || privacyStep >= 3) return false;
  // SETTINGS, then PRIVACY (the consent question comes up and is accepted above), then CLOSE.
  static const char* const kSteps[] = {"SettingsButton", "PrivacyButton", "CloseButton"};
  const char* name = kSteps[privacyStep];
  if (!ButtonReady(name)) {
    // A tap that opened nothing (something else had the screen) is tried again from the start.
    if (privacyStep > 0 && ++privacyWait > 60) privacyStep = privacyWait = 0;
    return privacyStep > 0;
  }
  Script()->TapButton(name);
  // The frame goes into the log, so a later run can pick it for a shot of the privacy panel.
  engine::Log::Info(std::string("The scripted player taps ") + name + " at frame " + std::to_string(engine::Time::frameCount()));
  ++privacyStep;
  privacyWait = 0;
  waitFrames = 15;
  return true;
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
  // A change of mind about privacy comes before any shopping.
  if (ChangePrivacy()) return;
  if (shops) {
    // The eggs come first: while it saves for one, it buys nothing else.
    if (int wait = eggs.Step(*script, [](const char* name) { return ButtonReady(name); })) {
      waitFrames = wait;
      return;
    }
    if (!eggs.SavingForEgg() && Shop()) return;
  }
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

float ScriptedPlayer::StepsPerSecond(const Dinosaur& me) {
  // What a player sees of their own pace: the level makes it faster.
  LevelManager* levels = LevelManager::Instance();
  const float perFrame = levels ? levels->PlayerSpeed() * (1.0f + 0.175f * static_cast<float>(me.Level - 1)) : 0.5f;
  return perFrame * 0.2f * 60.0f;
}

bool ScriptedPlayer::InBlast(engine::Vector2 p) const {
  for (const auto& w : MeteorManager::Instance()->warnings) {
    if (!w) continue;
    const float radius = MeteorManager::BlastRadius * w->transform().localScale().x + kMeteorMargin;
    if ((p - Flat(w->transform().position())).sqrMagnitude() < radius * radius) return true;
  }
  return false;
}

float ScriptedPlayer::ClearRoad(const Dinosaur& me, engine::Vector2 heading, float reach) const {
  // How far the street is open that way: a wall or a building stops a run.
  engine::Vector3 from = me.transform().position() + engine::Vector3(0, 1.0f, 0);
  const int walls = (1 << 0) | (1 << engine::LayerMask::NameToLayer("OB"));
  engine::Physics::RaycastAllNonAlloc(from, {heading.x, 0, heading.y}, rays_, reach, walls);
  float open = reach;
  for (const engine::RaycastHit& hit : rays_) open = std::min(open, hit.distance);
  return open;
}

float ScriptedPlayer::WayOut(const Dinosaur& me, engine::Vector2 heading, float reach) const {
  // The distance along heading at which every circle is behind; reach when
  // the street ends first or no point in reach is safe.
  const engine::Vector2 here = Flat(me.transform().position());
  const float open = ClearRoad(me, heading, reach);
  for (float d = 0.0f; d <= open; d += 1.0f) {
    if (!InBlast(here + heading * d)) return d;
  }
  return reach + (reach - open);
}

engine::Vector2 ScriptedPlayer::MeteorEscape(const Dinosaur& me, engine::Vector2 want) const {
  if (!MeteorManager::Exists() || MeteorManager::Instance()->warnings.empty()) return {};
  // Big enough, meteors bounce off: nothing to fear.
  if (me.Level >= MeteorManager::BounceLevel) return {};
  const engine::Vector2 here = Flat(me.transform().position());
  const float reach = 3.2f * StepsPerSecond(me);
  const bool inside = InBlast(here);
  engine::Vector2 best;
  float bestCost = 1e9f;
  for (int i = 0; i < kDodgeHeadings; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kDodgeHeadings);
    const engine::Vector2 heading{std::cos(angle), std::sin(angle)};
    const float turn = 1.0f - (want.x * heading.x + want.y * heading.y);  // 0 straight on, 2 back
    float cost = 0.0f;
    if (inside) {
      // Out of the circles by the shortest open street, keeping to the way it went.
      cost = WayOut(me, heading, reach) + turn * 2.0f;
    } else {
      // Not inside: keep out. The way it wanted, unless that walks into a circle soon.
      const float look = std::min(reach * 0.5f, ClearRoad(me, heading, reach * 0.5f));
      bool walksIn = false;
      for (float d = 1.0f; d <= look && !walksIn; d += 1.0f) walksIn = InBlast(here + heading * d);
      cost = (walksIn ? 100.0f : 0.0f) + turn;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = heading;
    }
  }
  // Outside and the wanted way is safe: no dodge needed.
  if (!inside && (best.x * want.x + best.y * want.y) > 0.98f) return {};
  return best;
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
  if (want.sqrMagnitude() < 1e-6f) {
    float angle = random.Range(0.0f, 6.2831853f);
    want = {std::cos(angle), std::sin(angle)};
  }
  // A warning circle on the ground beats everything: out of it first, and
  // never into one after food.
  engine::Vector2 escape = MeteorEscape(*me, want);
  if (escape.sqrMagnitude() > 0) want = escape.normalized();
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
    // A person reads the end panel (the goals slide in) before tapping on.
    waitFrames = 75;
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
    // A person looks again every few frames, not every frame; with a
    // warning circle on the ground they keep their eyes on it.
    const bool circles = MeteorManager::Exists() && !MeteorManager::Instance()->warnings.empty();
    nextTurnFrame = sceneFrame + (circles ? 2 : random.Range(6, 12));
  }
  // Within the stick's radius, as a thumb keeps to it: the origin stays put.
  script->Move(anchor + direction * (Player::StickRadiusPixels() * kDragShare));
}

void ScriptedPlayer::OnFinished() {
  engine::ScriptedInput* script = Script();
  if (!script || !script->idle()) return;
  if (!decidedReward) {
    decidedReward = true;
    tookReward = random.Value() < rewardChance && shops;
  }
  if (tookReward && ButtonReady("RewardCoinButton")) {
    script->TapButton("RewardCoinButton");
    tookReward = false;
    waitFrames = 20;
    return;
  }
  if (!ButtonReady("NextButton")) return;
  // The end panel already shows what the match paid, goals included.
  Report();
  script->TapButton("NextButton");
  phase = Phase::Leaving;
}

void ScriptedPlayer::OnLeaving() {
  // Nothing to tap until the next title: the rate prompt, when it comes, is
  // answered like any other dialog.
}

void ScriptedPlayer::Report() {
  Game* game = CurrentGame();
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* me = manager ? manager->Player() : nullptr;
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
