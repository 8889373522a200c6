/*
 * Tracks building health by instance ID and shows it on a fixed pool of reused gauges. A
 * building's crowd size and health are worked out from its box colliders at its first hit.
 * AddDamage subtracts the damage, refills the gauge's progress, then updates the gauge already
 * mapped to that building or starts a sequence that takes one from the pool. That sequence fades
 * the gauge, returns it to the pool and removes the mapping.
 */
#include "game/city/BuildingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/city/HpGauge.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"

using engine::Vector3;

namespace {
// A building's boxes, kept: a kick allocates no list (room made with the scene).
std::vector<engine::BoxCollider*>& Boxes() {
  thread_local std::vector<engine::BoxCollider*> boxes;
  return boxes;
}
constexpr size_t kBoxRoom = 32;
}  // namespace

void BuildingManager::Awake() {
  AutoCreateSingletonComponent::Awake();
  Boxes().reserve(kBoxRoom);
  // Without a prefab or canvas the pool stays empty; damage still counts, only no gauge appears.
  if (!hpGaugePrefab || !worldCanvas) return;
  for (int i = 0; i < GaugeCount; ++i) {
    HpGauge* g = hpGaugePrefab(*worldCanvas);
    if (!g) break;
    g->gameObject().SetActive(false);
    inactiveGauges.emplace_back(g);
  }
}

int BuildingManager::GetHumanNumber(const engine::GameObject& building) {
  float sum = 0.0f;
  std::vector<engine::BoxCollider*>& boxes = Boxes();
  building.GetComponents(boxes);
  for (const engine::BoxCollider* box : boxes) {
    sum += box->bounds().size().magnitude();
  }
  int a = static_cast<int>(sum * 0.25f);
  // Small buildings are halved: a sum of 60 gives 15, then 7, while 64 gives 16 and stays 16. The
  // result is at least 1 and never 8 to 15.
  int n = a < 16 ? a / 2 : a;
  return std::max(1, n);
}

// A crowd of 7 gives 42 health and one of 16 gives 48.
int BuildingManager::GetHp(int humanNumber) { return 3 * (humanNumber < 15 ? 2 * humanNumber : humanNumber); }

int BuildingManager::GetHumanNum(engine::GameObject& building) {
  auto it = humanNumberMap.find(building.GetInstanceID());
  // A piece stacked on the kicked one was never hit itself: count it now.
  return it != humanNumberMap.end() ? it->second : GetHumanNumber(building);
}

float BuildingManager::Rate(uint64_t key) const {
  auto max = maxHp.find(key);
  auto remain = remainHp.find(key);
  // No record or no full health reads as an empty bar, which also avoids dividing by zero.
  if (max == maxHp.end() || remain == remainHp.end() || max->second <= 0.0f) return 0.0f;
  return remain->second / max->second;
}

bool BuildingManager::AddDamage(engine::GameObject& building, const Vector3& hitPosition, float damage) {
  uint64_t key = building.GetInstanceID();
  if (!remainHp.contains(key)) {
    int n = GetHumanNumber(building);
    if (!humanNumberMap.contains(key)) {
      humanNumberMap[key] = n;
      remainHp[key] = static_cast<float>(GetHp(n));
      maxHp[key] = remainHp[key];
    }
  }
  remainHp[key] -= damage;
  // Must be set before the sequence starts, because its fade loop runs only while this is above
  // zero.
  gaugeProgress[key] = 1.0f;
  auto shown = gaugeMap.find(key);
  if (shown != gaugeMap.end() && shown->second) shown->second->SetHpRate(Rate(key));
  else StartSequence(UpdateHpGauge(building, hitPosition));
  return remainHp[key] <= 0.0f;
}

engine::Sequence BuildingManager::UpdateHpGauge(engine::GameObject& building, Vector3 hitPosition) {
  return ShowGauge(this, &building, hitPosition);
}

float BuildingManager::GaugeScale() const {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  return static_cast<float>(player ? player->Level : 1) * 0.2f + 0.5f;
}

engine::Sequence BuildingManager::ShowGauge(engine::Ref<BuildingManager> self, engine::Ref<engine::GameObject> building,
                                            Vector3 hitPosition) {
  if (!building) co_return;
  // Copied up front, so the fade needs nothing more from the building if it is destroyed
  // meanwhile.
  const uint64_t key = building->GetInstanceID();
  if (self->inactiveGauges.empty()) {
    auto shown = self->gaugeMap.find(key);
    if (shown != self->gaugeMap.end() && shown->second) shown->second->SetHpRate(self->Rate(key));
    co_return;
  }
  engine::Ref<HpGauge> g = self->inactiveGauges.front();
  self->inactiveGauges.pop_front();
  if (!g) co_return;
  self->gaugeMap[key] = g;
  engine::Transform& t = g->transform();
  t.SetPosition(hitPosition + Vector3(0, 4, -0.5f));
  // The gauge faces the camera, so it reads as a flat bar from the play view.
  if (engine::Camera* cam = engine::Camera::main()) t.SetRotation(cam->transform().rotation());
  float s = self->GaugeScale();
  t.SetLocalScale({s, s, s});
  g->gameObject().SetActive(true);
  g->SetHpRate(self->Rate(key));
  // A new hit puts progress back to 1 and so restarts the fade, which takes about 0.67 seconds at
  // 1.5 per second.
  while (self && self->gaugeProgress[key] > 0.0f) {
    if (g) g->SetAlpha(self->gaugeProgress[key]);
    self->gaugeProgress[key] -= 1.5f * engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The manager may have gone while the sequence waited for a frame, so nothing of it is touched
  // before this check.
  if (!self) co_return;
  if (g) {
    self->inactiveGauges.push_back(g);
    g->gameObject().SetActive(false);
  }
  // With the mapping gone, the next hit starts a new sequence.
  self->gaugeMap.erase(key);
}
