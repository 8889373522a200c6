/*
 * Shows the match's short-lived visuals from pools: particle bursts, a full-screen flash and
 * pop-up numbers. Awake does the building up front. A burst call takes an object, places and
 * scales it, fires its particles and starts a timed sequence that parks it for the next call.
 * Numbers run on no timer here: they return through ReleaseScoreText, and a score that finds none
 * free goes without. The flash is a single image whose fade is restarted by each new call.
 */
#include "game/presentation/Effector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/LerpUtil.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/match/ScreenUtil.h"
#include "game/match/TakeParked.h"
#include "game/presentation/PopNumber.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// Bursts rise from above the ground, where the bodies are.
constexpr float kBurstHeight = 2.0f;
// Effects made with the scene, per kind: about as many as a busy match
// shows at once (eat bursts live half a second, the others one).
constexpr int kPrebuiltKillEffects = 32;
constexpr int kPrebuiltBreakEffects = 12;
constexpr int kPrebuiltEffects = 6;
// Room in each pool's list, so that parking never grows it in play.
constexpr size_t kPoolRoom = 48;

engine::Vector3 Uniform(float s) { return {s, s, s}; }
}  // namespace

void Effector::Awake() {
  AutoCreateSingletonComponent::Awake();
  // Effects draw from their own random streams and have no bodies: building
  // them now changes nothing in the match but when the work is done.
  const Kind kinds[] = {
      {&eatEffect, &inactiveKillEffects, &unusedKillEffects, &transform(), kPrebuiltKillEffects},
      {&dinoKillEffect, &dinoKillPool_, &unusedDinoKill_, &transform(), kPrebuiltEffects},
      {&dinoKillSlash, &slashPool_, &unusedSlash_, &transform(), kPrebuiltEffects},
      {&waterExplosion, &waterPool_, &unusedWater_, nullptr, kPrebuiltBreakEffects},
      {&meteorExplosion, &meteorPool_, &unusedMeteor_, nullptr, kPrebuiltEffects},
      {&carExplosion, &carPool_, &unusedCar_, nullptr, kPrebuiltBreakEffects},
      {&smallBuildingBreak, &smallBreakPool_, &unusedSmallBreak_, nullptr, kPrebuiltBreakEffects},
      {&levelUpEffect, &levelUpPool_, &unusedLevelUp_, nullptr, kPrebuiltEffects},
  };
  for (const Kind& kind : kinds) Prebuild(kind);
  BuildFlash();
  inactiveNumbers.reserve(NumberPoolSize);
  // What does not need the number template is built before this return, so a scene without one
  // still has its bursts and its flash.
  if (!numberTemplate) return;
  GameObject* holder = GameObject::Create("PopNumbers");
  for (int i = 0; i < NumberPoolSize; ++i) {
    PopNumber* n = numberTemplate(holder->transform());
    if (!n) continue;
    n->owner = this;
    n->gameObject().SetActive(false);
    inactiveNumbers.emplace_back(n);
  }
}

void Effector::Prebuild(const Kind& kind) {
  kind.parked->reserve(kPoolRoom);
  kind.unused->reserve(static_cast<size_t>(kind.prebuilt));
  // Both lists have their room by now, so a kind without a template merely starts empty, and Take
  // returns null for it.
  if (!*kind.make) return;
  for (int i = 0; i < kind.prebuilt; ++i) {
    GameObject* go = (*kind.make)(kind.parent);
    if (!go) return;
    go->GetComponentsInChildren(bursts_);
    for (engine::ParticleBurst* p : bursts_) p->Reserve(p->count);
    go->SetActive(false);
    kind.unused->emplace_back(go);
  }
}

Effector* Effector::Find() { return Exists() ? Instance() : engine::FindObjectOfType<Effector>(); }

void Effector::Fire(GameObject& effect) {
  effect.GetComponentsInChildren(bursts_);
  // bursts_ is scratch space shared with Prebuild and refilled for each effect, so its pointers
  // must not be kept past the call. Clear comes before Play to drop particles left from an earlier
  // showing.
  for (engine::ParticleBurst* p : bursts_) {
    p->Clear();
    p->Play();
  }
}

// Looks in the parked effects, then the spares, then builds. Every effect shown is later parked in
// pool and nothing here refills unused, so the spares run down once and pool grows to the most
// ever shown together.
GameObject* Effector::Take(const EffectTemplate& make, EffectPool& pool, EffectPool& unused, engine::Transform* parent,
                           bool& fresh) {
  fresh = false;
  if (GameObject* idle = TakeParked(pool)) return idle;
  // Never shown yet: as a new one, but made with the scene.
  fresh = true;
  if (GameObject* spare = TakeParked(unused)) return spare;
  if (!make) return nullptr;
  return make(parent);
}

// The references are passed by value because the sequence outlives the call that starts it. pool
// points into the Effector, so it may be touched only after self is found alive.
engine::Sequence Effector::Park(Ref<Effector> self, Ref<GameObject> effect, EffectPool* pool, float seconds) {
  co_await engine::Seconds{seconds};
  if (!self || !effect) co_return;
  effect->SetActive(false);
  pool->push_back(effect);
}

void Effector::ParkAfter(GameObject& effect, EffectPool& pool, float seconds) {
  StartSequence(Park(this, &effect, &pool, seconds));
}

void Effector::OneShot(const EffectTemplate& make, EffectPool& pool, EffectPool& unused, const Vector3& position,
                       float height, bool onlyOnScreen) {
  // Checked before Take, so an effect out of sight uses up no pooled object.
  if (onlyOnScreen && !ScreenUtil::IsInScreen(position)) return;
  bool fresh = false;
  GameObject* go = Take(make, pool, unused, nullptr, fresh);
  if (!go) return;
  go->transform().SetPosition(position + Vector3{0, height, 0});
  Fire(*go);
  ParkAfter(*go, pool, 1.0f);
}

void Effector::BreakBuildingEffect(const Vector3& position) {
  OneShot(waterExplosion, waterPool_, unusedWater_, position, 2.0f, true);
}
void Effector::BreakCarEffect(const Vector3& position) {
  OneShot(carExplosion, carPool_, unusedCar_, position, 2.0f, true);
}
void Effector::SmallBreakBuildingEffect(const Vector3& position) {
  OneShot(smallBuildingBreak, smallBreakPool_, unusedSmallBreak_, position, 4.0f, true);
}
void Effector::MeteorEffect(const Vector3& position) {
  OneShot(meteorExplosion, meteorPool_, unusedMeteor_, position, 2.0f, false);
}

void Effector::KillEffect(const Vector3& position, int level) {
  if (!ScreenUtil::IsInScreen(position)) return;
  bool fresh = false;
  GameObject* burst = Take(eatEffect, inactiveKillEffects, unusedKillEffects, &transform(), fresh);
  if (!burst) return;
  burst->transform().SetPosition(position + Vector3{0, kBurstHeight, 0});
  // A fresh burst is twice its template's size whatever the level. A reused one is set outright,
  // not multiplied, so sizes do not build up over its uses: level 2 gives 0.75 * 2 + 1.5 = 3.
  if (fresh) burst->transform().SetLocalScale(burst->transform().localScale() * 2.0f);
  else burst->transform().SetLocalScale(Uniform(0.75f * static_cast<float>(level) + 1.5f));
  Fire(*burst);
  ParkAfter(*burst, inactiveKillEffects, 0.5f);
}

void Effector::KillDinoEffect(const Vector3& position, int level) {
  if (!ScreenUtil::IsInScreen(position)) return;
  const float l = static_cast<float>(level);
  bool fresh = false;
  // Burst and slash are taken separately, so a missing template for one leaves the other showing.
  // Both get an absolute scale, which is why fresh is ignored: level 1 gives 3.75 and 33.
  if (GameObject* burst = Take(dinoKillEffect, dinoKillPool_, unusedDinoKill_, &transform(), fresh)) {
    burst->transform().SetPosition(position + Vector3{0, kBurstHeight, 0});
    burst->transform().SetLocalScale(Uniform(0.75f * l + 3.0f));
    Fire(*burst);
    ParkAfter(*burst, dinoKillPool_, 0.5f);
  }
  if (GameObject* slash = Take(dinoKillSlash, slashPool_, unusedSlash_, &transform(), fresh)) {
    slash->transform().SetPosition(position + Vector3{0, 9.0f, -5.0f});
    slash->transform().SetLocalScale(Uniform(3.0f * l + 30.0f));
    Fire(*slash);
    ParkAfter(*slash, slashPool_, 1.0f);
  }
}

void Effector::BuildFlash() {
  // Over the world and under the match display, so the clock stays readable.
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("FlashCanvas");
  go->AddComponent<engine::Canvas>()->sortingOrder = -1;
  GameObject* sheet = GameObject::CreateWith<engine::RectTransform>("Flash", &go->transform());
  auto* rect = static_cast<engine::RectTransform*>(&sheet->transform());
  // Anchors in opposite corners with no size of its own stretch the sheet over the whole canvas at
  // any window size.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* image = sheet->AddComponent<engine::Image>();
  // The sheet covers everything, so it must not catch presses meant for what lies beneath.
  image->raycastTarget = false;
  image->SetColor(engine::Color(1.0f, 0.95f, 0.85f, 0.0f));
  sheet->SetActive(false);
  flash_ = image;
}

void Effector::Flash(float strength) {
  if (!flash_) return;
  // A weaker flash never dims a stronger one: asking for 0.3 while 0.6 still shows starts the fade
  // again from 0.6.
  const float from = std::max(std::clamp(strength, 0.0f, 1.0f), FlashStrength());
  // The old fade has to stop first, or its last step would switch the sheet off in the middle of
  // the new flash.
  if (flashFade_) StopSequence(flashFade_);
  flash_->gameObject().SetActive(true);
  flashFade_ = StartSequence(FadeFlash(flash_, from));
}

float Effector::FlashStrength() const {
  return flash_ && flash_->gameObject().activeSelf() ? flash_->color().a : 0.0f;
}

engine::Sequence Effector::FadeFlash(Ref<engine::Image> flash, float strength) {
  // The square makes the light drop quickly and then linger: with t at 0.5 a quarter is left, so
  // 0.8 has become 0.2.
  co_await LerpUtil::Lerp(FlashSeconds, [flash, strength](float t) {
    if (flash) flash->SetColor(flash->color().WithAlpha(strength * (1.0f - t) * (1.0f - t)));
  });
  if (flash) flash->gameObject().SetActive(false);
}

float Effector::NextStackLift(float lineHeight) {
  const float now = engine::Time::time();
  // The time is measured from the previous number, not from the first of the stack, so a steady
  // stream stays stacked. Five quick numbers rise by 0, 1, 2, 3 and 3 lines; a pause of
  // StackSeconds starts again at 0.
  stack_ = now - lastNumberTime_ < StackSeconds ? std::min(stack_ + 1, StackLimit) : 0;
  lastNumberTime_ = now;
  return lineHeight * static_cast<float>(stack_);
}

void Effector::LevelUp(const Dinosaur& dinosaur, const Vector3& position, int level) {
  bool fresh = false;
  if (GameObject* burst = Take(levelUpEffect, levelUpPool_, unusedLevelUp_, nullptr, fresh)) {
    burst->transform().SetPosition(position + Vector3{0, 0.5f, 0});
    // The templates make their effects at unit scale; a parked one is set anew.
    burst->transform().SetLocalScale(Uniform(0.2f * static_cast<float>(level) + 1.0f));
    Fire(*burst);
    ParkAfter(*burst, levelUpPool_, 1.0f);
  }
  if (!dinosaur.IsPlayer) return;
  // One call-out at a time: a meal that climbs twice renews the one showing.
  PopNumber* n = levelUpCallout_ && levelUpCallout_->gameObject().activeSelf() ? levelUpCallout_.Get() : nullptr;
  // Renewing resizes the number already out, since the dinosaur may have grown, and takes no
  // second one from the pool.
  if (n) n->transform().SetLocalScale(NumberScale(dinosaur));
  else n = TakeNumber(dinosaur);
  if (!n) return;
  levelUpCallout_ = n;
  n->Show(0, position + Vector3{0, 0.5f, 0}, false, true);
}

void Effector::AddScore(const Dinosaur& dinosaur, int score, const Vector3& position, bool isKillDino) {
  if (!dinosaur.IsPlayer) return;
  // The display is updated before a number is sought, so the count stays right even when the pool
  // is empty.
  if (killCountText) killCountText->SetText(std::to_string(dinosaur.eatCount));
  PopNumber* n = TakeNumber(dinosaur);
  if (!n) return;
  // Must follow TakeNumber, which sets the scale read here. It also comes after the null check, so
  // a score without a number adds no step to the stack.
  const float lift = NextStackLift(PopNumber::LineHeight * n->transform().localScale().y);
  n->Show(score, position + Vector3{0, lift, 0}, isKillDino);
}

Vector3 Effector::NumberScale(const Dinosaur& dinosaur) {
  // Numbers grow more slowly than the dinosaur: scale 1 gives 1.25 and scale 3 gives 2.75.
  return dinosaur.transform().localScale() * 0.75f + Vector3{0.5f, 0.5f, 0.5f};
}

PopNumber* Effector::TakeNumber(const Dinosaur& dinosaur) {
  while (!inactiveNumbers.empty()) {
    PopNumber* n = inactiveNumbers.front().Get();
    inactiveNumbers.erase(inactiveNumbers.begin());  // fifteen at most: cheaper than a queue's blocks
    // A number destroyed while it waited is dropped from the list and the next one tried.
    if (!n) continue;
    n->transform().SetLocalScale(NumberScale(dinosaur));
    n->gameObject().SetActive(true);
    return n;
  }
  return nullptr;  // all fifteen are in flight: this score shows no number
}

// Joining at the back keeps the longest free in front, where TakeNumber looks. Call it once per
// showing: there is no check for duplicates, and a number listed twice could be handed to two
// scores at once.
void Effector::ReleaseScoreText(PopNumber& number) {
  number.gameObject().SetActive(false);
  inactiveNumbers.emplace_back(&number);
}
