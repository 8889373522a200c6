#include "game/presentation/Effector.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/match/LerpUtil.h"
#include "game/match/ScreenUtil.h"
#include "game/presentation/PopNumber.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// Bursts rise from above the ground, where the bodies are.
constexpr float kBurstHeight = 2.0f;

engine::Vector3 Uniform(float s) { return {s, s, s}; }
}  // namespace

void Effector::Awake() {
  AutoCreateSingletonComponent::Awake();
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

Effector* Effector::Find() { return Exists() ? Instance() : engine::FindObjectOfType<Effector>(); }

void Effector::Fire(GameObject& effect) {
  effect.GetComponentsInChildren(bursts_);
  for (engine::ParticleBurst* p : bursts_) {
    p->Clear();
    p->Play();
  }
}

void Effector::OneShot(const EffectTemplate& make, const Vector3& position, float height, bool onlyOnScreen) {
  if (!make || (onlyOnScreen && !ScreenUtil::IsInScreen(position))) return;
  GameObject* go = make(nullptr);
  if (!go) return;
  go->transform().SetPosition(position + Vector3{0, height, 0});
  Fire(*go);
  engine::Object::Destroy(go, 1.0f);
}

void Effector::BreakBuildingEffect(const Vector3& position) { OneShot(waterExplosion, position, 2.0f, true); }
void Effector::BreakCarEffect(const Vector3& position) { OneShot(carExplosion, position, 2.0f, true); }
void Effector::SmallBreakBuildingEffect(const Vector3& position) { OneShot(smallBuildingBreak, position, 4.0f, true); }
void Effector::MeteorEffect(const Vector3& position) { OneShot(meteorExplosion, position, 2.0f, false); }

void Effector::KillEffect(const Vector3& position, int level) {
  if (!ScreenUtil::IsInScreen(position)) return;
  GameObject* burst = nullptr;
  while (!burst && !inactiveKillEffects.empty()) {
    burst = inactiveKillEffects.front().Get();
    inactiveKillEffects.pop_front();
  }
  if (burst) {
    burst->transform().SetPosition(position + Vector3{0, kBurstHeight, 0});
    burst->transform().SetLocalScale(Uniform(0.75f * static_cast<float>(level) + 1.5f));
    burst->SetActive(true);
  } else {
    if (!eatEffect) return;
    burst = eatEffect(&transform());
    if (!burst) return;
    burst->transform().SetPosition(position + Vector3{0, kBurstHeight, 0});
    burst->transform().SetLocalScale(burst->transform().localScale() * 2.0f);
  }
  Fire(*burst);
  Ref<Effector> self(this);
  Ref<GameObject> used(burst);
  LerpUtil::DelayStart(*this, 0.5f, [self, used] {
    if (!self || !used) return;
    used->SetActive(false);
    self->inactiveKillEffects.push_back(used);
  });
}

void Effector::KillDinoEffect(const Vector3& position, int level) {
  if (!ScreenUtil::IsInScreen(position)) return;
  const float l = static_cast<float>(level);
  if (dinoKillEffect) {
    if (GameObject* burst = dinoKillEffect(&transform())) {
      burst->transform().SetPosition(position + Vector3{0, kBurstHeight, 0});
      burst->transform().SetLocalScale(Uniform(0.75f * l + 3.0f));
      Fire(*burst);
      // Done with after half a second; removed rather than parked, or every
      // kill of a long session would leave one more dead object behind.
      engine::Object::Destroy(burst, 0.5f);
    }
  }
  if (dinoKillSlash) {
    if (GameObject* slash = dinoKillSlash(&transform())) {
      slash->transform().SetPosition(position + Vector3{0, 9.0f, -5.0f});
      slash->transform().SetLocalScale(Uniform(3.0f * l + 30.0f));
      Fire(*slash);
    }
  }
}

void Effector::LevelUp(const Dinosaur& dinosaur, const Vector3& position, int level) {
  if (levelUpEffect) {
    if (GameObject* burst = levelUpEffect(nullptr)) {
      burst->transform().SetPosition(position + Vector3{0, 0.5f, 0});
      burst->transform().SetLocalScale(burst->transform().localScale() * (0.2f * static_cast<float>(level) + 1.0f));
      Fire(*burst);
      engine::Object::Destroy(burst, 1.0f);
    }
  }
  if (!dinosaur.IsPlayer) return;
  if (PopNumber* n = TakeNumber(dinosaur)) n->Show(0, position + Vector3{0, 0.5f, 0}, false, true);
}

void Effector::AddScore(const Dinosaur& dinosaur, int score, const Vector3& position, bool isKillDino) {
  if (!dinosaur.IsPlayer) return;
  if (killCountText) killCountText->SetText(std::to_string(dinosaur.eatCount));
  if (PopNumber* n = TakeNumber(dinosaur)) n->Show(score, position, isKillDino);
}

PopNumber* Effector::TakeNumber(const Dinosaur& dinosaur) {
  while (!inactiveNumbers.empty()) {
    PopNumber* n = inactiveNumbers.front().Get();
    inactiveNumbers.pop_front();
    if (!n) continue;
    n->transform().SetLocalScale(dinosaur.transform().localScale() * 0.75f + Vector3{0.5f, 0.5f, 0.5f});
    n->gameObject().SetActive(true);
    return n;
  }
  return nullptr;  // all fifteen are in flight: this score shows no number
}

void Effector::ReleaseScoreText(PopNumber& number) {
  number.gameObject().SetActive(false);
  inactiveNumbers.emplace_back(&number);
}
