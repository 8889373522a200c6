#include "game/city/MeteorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGenerator.h"
#include "game/city/HumanGroup.h"
#include "game/city/OB.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/match/ScreenUtil.h"
#include "game/match/StageTable.h"
#include "game/match/TakeParked.h"
#include "game/presentation/Effector.h"
#include "game/progression/SoundManager.h"

using engine::GameObject;
using engine::Random;
using engine::Vector3;

namespace {

// Thrown pieces go to this layer, which feet and blasts no longer react to.
constexpr int kThrownLayer = 9;

// With no Game present the match counts as still running.
bool Finished() { return Game::Exists() && Game::Instance()->IsFinished; }

// The warning reads on every street: a pulsing area that never fades out,
// a bright rim, and a disk that fills it as the impact nears.
constexpr float kAreaAlphaLow = 0.2f;
constexpr float kAreaAlphaHigh = 0.4f;
constexpr float kAreaAlphaSpan = kAreaAlphaHigh - kAreaAlphaLow;
constexpr engine::Color kRim{1.0f, 0.85f, 0.2f, 0.95f};
constexpr engine::Color kFill{0.5f, 0.0f, 0.02f, 0.75f};
// Parts lie a little above the area, in the order they are drawn.
constexpr float kPartLift = 0.04f;
// A flash on the screen at an impact: strong when it lands in view.
constexpr float kFlashInView = 0.45f;
constexpr float kFlashNear = 0.2f;

}  // namespace

void MeteorManager::Awake() {
  AutoCreateSingletonComponent::Awake();
  humanLayer = engine::LayerMask::NameToLayer("Human");
  dinoLayer = engine::LayerMask::NameToLayer("RexBody");
  dinoMouthLayer = engine::LayerMask::NameToLayer("RexMouth");
  dinoDetectorLayer = engine::LayerMask::NameToLayer("RexDetector");
  obLayer = engine::LayerMask::NameToLayer("OB");
  // Room for a blast's catch and every warning of a shower.
  overlap_.reserve(256);
  hits_.reserve(256);
  warnings.reserve(PrebuiltStrikes);
  live_.reserve(PrebuiltStrikes);
}

// The pieces of the shower are made before play: meteors and warnings have
// no bodies, and the rocks wait outside the physics under an inactive holder.
int MeteorManager::StrikesToPrebuild() {
  // A stage whose meteors come faster than the first ones needs more rocks:
  // one a strike over the shower's 25 seconds, and one to spare.
  const float fastest = StageTable::Current().meteorIntervalMin;
  const int strikes = static_cast<int>(std::ceil(25.0f / std::max(0.5f, fastest))) + 1;
  return std::max(PrebuiltStrikes, strikes);
}

void MeteorManager::Start() {
  const int prebuilt = StrikesToPrebuild();
  idleMeteors_.reserve(static_cast<size_t>(prebuilt));
  idleWarnings_.reserve(static_cast<size_t>(prebuilt));
  idleRocks_.reserve(static_cast<size_t>(prebuilt));
  if (sphereOBPrefab) {
    GameObject* holder = GameObject::Create("MeteorRocks");
    holder->SetActive(false);
    rockHolder_ = holder;
    for (int i = 0; i < prebuilt; ++i) {
      if (OB* rock = sphereOBPrefab(&holder->transform())) idleRocks_.emplace_back(rock);
    }
  }
  for (int i = 0; i < prebuilt; ++i) {
    if (meteorPrefab) {
      GameObject* meteor = meteorPrefab(transform());
      meteor->SetActive(false);
      idleMeteors_.emplace_back(meteor);
    }
    if (warningPrefab) {
      engine::SpriteRenderer* warning = warningPrefab();
      warningColor_ = warning->color;
      warning->gameObject().SetActive(false);
      idleWarnings_.emplace_back(warning);
    }
  }
}

// Calls the builder without testing it when nothing is parked, so the caller must know that
// meteorPrefab is set; Fly checks this before it takes anything.
GameObject* MeteorManager::TakeMeteor() {
  if (GameObject* meteor = TakeParked(idleMeteors_)) return meteor;
  return meteorPrefab(transform());
}

engine::SpriteRenderer* MeteorManager::TakeWarning() {
  if (engine::SpriteRenderer* warning = TakeParked(idleWarnings_)) return warning;
  return warningPrefab();
}

OB* MeteorManager::TakeRock() {
  while (!idleRocks_.empty()) {
    OB* rock = idleRocks_.back().Get();
    idleRocks_.pop_back();
    // The rock was destroyed while it waited: drop its entry and try the next one.
    if (!rock) continue;
    // Out of the holder: it wakes, and its collider joins the world the way
    // a new rock's does (at the default size, then grown to its own), so
    // that Bullet sees the same steps and the match plays out the same.
    auto* sphere = rock->GetComponent<engine::SphereCollider>();
    const float radius = sphere ? sphere->radius() : 0.0f;
    if (sphere) sphere->SetRadius(engine::SphereCollider::kDefaultRadius);
    rock->transform().SetParent(nullptr);
    if (sphere) sphere->SetRadius(radius);
    return rock;
  }
  return sphereOBPrefab(nullptr);
}

void MeteorManager::Park(GameObject& meteor) {
  meteor.SetActive(false);
  // Fly multiplies the scale a piece already has, so it must go back to one here. Otherwise a
  // meteor used at 2.0 and then at 1.5 would fall at 3.0.
  meteor.transform().SetLocalScale(Vector3::one());
  idleMeteors_.emplace_back(&meteor);
}

void MeteorManager::Park(engine::SpriteRenderer& warning) {
  warning.gameObject().SetActive(false);
  warning.transform().SetLocalScale(Vector3::one());
  warning.color = warningColor_;
  idleWarnings_.emplace_back(&warning);
}

float MeteorManager::WarningProgress(const engine::SpriteRenderer& warning) const {
  for (const Live& l : live_) {
    if (l.warning.Get() != &warning) continue;
    return std::clamp((engine::Time::time() - l.since) / (WarningSeconds + FallSeconds), 0.0f, 1.0f);
  }
  return 0.0f;
}

GameObject* MeteorManager::FallingMeteor(const engine::SpriteRenderer& warning) const {
  for (const Live& l : live_) {
    if (l.warning.Get() == &warning) return l.meteor.Get();
  }
  return nullptr;
}

void MeteorManager::StartMeteor() { isSpawnStarted = true; }

void MeteorManager::StopMeteor() { isSpawnStarted = false; }

// Picks a point up to 40 units from the player on each axis and then clamps it to the strike area:
// a player at x = 140 with an offset of 30 gives 170, which becomes 155. Without a player the
// offsets are taken from the origin.
Vector3 MeteorManager::NextTarget() const {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  Vector3 p = player ? player->transform().position() : Vector3::zero();
  float dx = Random::Range(-40.0f, 40.0f);
  float dz = Random::Range(-40.0f, 40.0f);
  return {std::clamp(p.x + dx, min.x, max.x), 0.0f, std::clamp(p.z + dz, min.z, max.z)};
}

void MeteorManager::Update() {
  if (!isSpawnStarted || Game::CurrentLevel == 1) return;
  float now = engine::Time::time();
  if (now <= nextSpawnTime || Finished()) return;
  Vector3 target = NextTarget();
  const StageRule& rule = StageTable::Current();
  float scale = Random::Range(rule.meteorScaleMin, rule.meteorScaleMax);
  StartSequence(MoveMeteor(target, scale));
  nextSpawnTime = now + Random::Range(rule.meteorIntervalMin, rule.meteorIntervalMax);
}

// Skips the tests in Update: it works with the shower switched off or on level 1, and it does not
// delay the next timed meteor.
void MeteorManager::GenerateMeteor(const Vector3& toPos, float scale) { StartSequence(MoveMeteor(toPos, scale)); }

engine::Sequence MeteorManager::MoveMeteor(Vector3 to, float scale) { return Fly(this, to, scale); }

engine::Sequence MeteorManager::BlinkCircle(engine::Ref<engine::SpriteRenderer> warning, engine::Color color) {
  return Blink(warning, color);
}

engine::Sequence MeteorManager::ShakeCamera(float intensity, int shakeCount, float oneDuration) {
  return Shake(intensity, shakeCount, oneDuration);
}

// Compares whole names, so only these three are spared; a piece called "Tower_2" would count as
// breakable.
bool MeteorManager::IsBreakableBuilding(std::string_view name) {
  return name != "Building_5" && name != "Stadium" && name != "Tower";
}

engine::Sequence MeteorManager::Blink(engine::Ref<engine::SpriteRenderer> warning, engine::Color color) {
  for (int i = 0; i < 3 && warning; ++i) {
    co_await LerpUtil::Lerp(0.2f, [warning, color](float t) {
      if (warning) warning->color = {color.r, color.g, color.b, kAreaAlphaLow + t * kAreaAlphaSpan};
    });
    co_await LerpUtil::Lerp(0.2f, [warning, color](float t) {
      if (warning) warning->color = {color.r, color.g, color.b, kAreaAlphaHigh - t * kAreaAlphaSpan};
    });
  }
}

engine::SpriteRenderer& MeteorManager::Part(engine::SpriteRenderer& warning, const char* name, bool ring) {
  if (engine::Transform* found = warning.transform().Find(name)) {
    if (auto* part = found->gameObject().GetComponent<engine::SpriteRenderer>()) return *part;
  }
  GameObject* go = GameObject::Create(name, &warning.transform());
  auto* part = go->AddComponent<engine::SpriteRenderer>();
  static const std::shared_ptr<engine::Sprite> rim =
      engine::Sprite::Create(engine::TextureGenerator::Ring(256, 0.06f));
  part->sprite = ring ? rim : warning.sprite;
  part->size = warning.size;
  part->color = ring ? kRim : kFill;
  // The sprite faces its local -z; up from the street once the warning lies flat.
  go->transform().SetLocalPosition({0, 0, -(ring ? 2.0f : 1.0f) * kPartLift});
  return *part;
}

engine::Sequence MeteorManager::FillDisk(engine::Ref<engine::SpriteRenderer> fill, float seconds) {
  co_await LerpUtil::Lerp(seconds, [fill](float t) {
    if (!fill) return;
    // Slow at first and fast at the end: the last moment is the urgent one.
    const float r = std::max(0.02f, t * t);
    fill->transform().SetLocalScale({r, r, 1.0f});
  });
}

Vector3 MeteorManager::FallStart(const Vector3& to) {
  const Vector3 offset{0, 30, 50};
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return to + offset;
  // The full height where it shows; lower (the same slant) where the top
  // display would hide it; the target itself off the top is left as it is.
  for (float k = 1.0f; k > 0.35f; k -= 0.05f) {
    const Vector3 v = cam->WorldToViewportPoint(to + offset * k);
    if (v.z > 0 && v.y <= HighestInView) return to + offset * k;
  }
  return to + offset * 0.35f;
}

engine::Sequence MeteorManager::Shake(float intensity, int shakeCount, float oneDuration) {
  engine::Camera* cam = engine::Camera::main();
  // The camera's parent is moved, not the camera itself; with no camera or no parent there is no
  // shake.
  engine::Ref<engine::Transform> rig = cam ? cam->transform().parent() : nullptr;
  if (!rig) co_return;
  const Vector3 rest = rig->localPosition();
  for (int i = 0; i < shakeCount && rig; ++i) {
    // Each offset is measured from rest, not from the last jolt, so jolts do not add up and the
    // rig stays within intensity along its right and up axes.
    Vector3 next = rest + rig->right() * Random::Range(-intensity, intensity) +
                   rig->up() * Random::Range(-intensity, intensity);
    co_await LerpUtil::Lerp(oneDuration, [rig, rest, next](float t) {
      if (rig) rig->SetLocalPosition(Vector3::LerpUnclamped(rest, next, t));
    });
  }
  if (!rig) co_return;
  // The last jolt leaves the rig at its offset, so one more step of oneDuration brings it back to
  // rest.
  const Vector3 from = rig->localPosition();
  co_await LerpUtil::Lerp(oneDuration, [rig, from, rest](float t) {
    if (rig) rig->SetLocalPosition(Vector3::LerpUnclamped(from, rest, t));
  });
}

engine::Sequence MeteorManager::BounceAway(engine::Ref<MeteorManager> self, engine::Ref<GameObject> meteor) {
  Vector3 move{Random::Range(-5.0f, 5.0f), 10.0f, Random::Range(-5.0f, 5.0f)};
  float elapsed = 0.0f;
  while (meteor && elapsed < 2.0f) {
    // move is a distance per frame, while the two seconds are counted in game time.
    meteor->transform().SetPosition(meteor->transform().position() + move);
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  if (!meteor) co_return;
  // A bounced meteor can be used again, but only a living manager has a list to put it in; without
  // one it is destroyed.
  if (self) {
    self->Park(*meteor);
  } else {
    engine::Object::Destroy(meteor.Get());
  }
}

engine::Sequence MeteorManager::Fly(engine::Ref<MeteorManager> self, Vector3 to, float scale) {
  if (!self->warningPrefab || !self->meteorPrefab) co_return;
  // Warning: a circle as wide as the blast, flat on the street.
  engine::Ref<engine::SpriteRenderer> warning = self->TakeWarning();
  engine::Transform& wt = warning->transform();
  wt.SetPositionAndRotation({to.x, to.y + 1.0f, to.z}, engine::Quaternion::Euler(90, 0, 0));
  wt.SetLocalScale(wt.localScale() * scale);
  const engine::Color color = warning->color;
  self->warnings.push_back(warning);
  self->live_.push_back({warning, engine::Time::time(), nullptr});
  Part(*warning, "Rim", true);
  engine::Ref<engine::SpriteRenderer> fill = &Part(*warning, "Fill", false);
  self->StartSequence(FillDisk(fill, WarningSeconds + FallSeconds));
  co_await Blink(warning, color);
  if (!self) co_return;
  // Fall.
  self->StartSequence(Blink(warning, color));
  const Vector3 from = FallStart(to);
  if (ScreenUtil::NeedEffect(to)) {
    if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Whistle);
  }
  engine::Ref<GameObject> meteor = self->TakeMeteor();
  meteor->transform().SetPositionAndRotation(from, engine::Quaternion::identity());
  meteor->transform().SetLocalScale(meteor->transform().localScale() * scale);
  for (Live& l : self->live_) {
    if (l.warning == warning) l.meteor = meteor;
  }
  if (ScreenUtil::IsInScreen(to)) self->StartSequence(Shake(0.25f, 15, 0.1f));
  const Vector3 ground{to.x, to.y - 5.0f, to.z};
  co_await LerpUtil::Lerp(FallSeconds, [meteor, from, ground](float t) {
    if (meteor) meteor->transform().SetPosition(Vector3::LerpUnclamped(from, ground, t));
  });
  if (!self) co_return;
  // Impact.
  if (ScreenUtil::NeedEffect(to)) {
    self->StartSequence(Shake(1.0f, 4, 0.1f));
    if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Bomb);
    if (Effector* effects = Effector::Find()) {
      effects->MeteorEffect(to);
      effects->Flash(ScreenUtil::IsInScreen(to) ? kFlashInView : kFlashNear);
    }
  }
  std::erase(self->warnings, warning);
  std::erase_if(self->live_, [&](const Live& l) { return l.warning == warning; });
  if (warning) self->Park(*warning);
  engine::Physics::OverlapSphereNonAlloc(to, scale * BlastRadius, self->overlap_);
  std::vector<engine::Ref<engine::Collider>>& hits = self->hits_;
  hits.assign(self->overlap_.begin(), self->overlap_.end());
  self->struckCount += 1;
  if (self->BouncesOff(hits)) {
    self->StartSequence(BounceAway(self, meteor));
    co_return;
  }
  if (meteor) self->Park(*meteor);
  self->Blast(hits, to, scale);
}

// One collider of one dinosaur at BounceLevel is enough: level 10 turns the meteor away, level 9
// does not. The layer is compared first, so the search through the parents is made only for
// dinosaur bodies.
bool MeteorManager::BouncesOff(const std::vector<engine::Ref<engine::Collider>>& hits) const {
  for (const auto& ref : hits) {
    engine::Collider* c = ref.Get();
    if (!c || c->gameObject().layer() != dinoLayer) continue;
    Dinosaur* d = c->GetComponentInParent<Dinosaur>();
    if (d && d->Level >= BounceLevel) return true;
  }
  return false;
}

void MeteorManager::Blast(const std::vector<engine::Ref<engine::Collider>>& hits, const Vector3& to, float scale) {
  // A meteor that lands after the end only leaves its rock: the match's
  // actors are at rest, and the result is already counted.
  if (!Finished()) {
    for (const auto& ref : hits) {
      engine::Collider* c = ref.Get();
      if (!c) continue;
      GameObject& go = c->gameObject();
      int layer = go.layer();
      HumanGroup* crowd = layer == humanLayer ? go.GetComponent<HumanGroup>() : nullptr;
      if (crowd) {
        crowd->Release();
      } else if (layer == dinoLayer) {
        // A dinosaur with several colliders in the radius gets here several times; Death ignores
        // the repeats.
        if (Dinosaur* d = c->GetComponentInParent<Dinosaur>()) d->Death("Meteor");
      } else if ((layer == 0 || layer == kThrownLayer) && IsBreakableBuilding(go.name())) {
        // Only loose pieces of the city fly: the ground, feet and walls stay.
        ImpactMove(go);
      }
    }
  }
  if (!sphereOBPrefab) return;
  if (OB* rock = TakeRock()) {
    rock->transform().SetPositionAndRotation(to, engine::Quaternion::identity());
    rock->transform().SetLocalScale(rock->transform().localScale() * scale);
  }
}

// A piece without a body cannot fly, so it is removed at once. Any other piece is switched from
// kinematic to free movement before it gets its speeds, and is destroyed one to two seconds later.
void MeteorManager::ImpactMove(GameObject& hit) {
  auto* body = hit.GetComponent<engine::Rigidbody>();
  if (!body) {
    engine::Object::Destroy(&hit);
    return;
  }
  hit.SetLayer(kThrownLayer);
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  // The random values are drawn into locals one statement at a time, which fixes their order;
  // moving these lines changes what a given random sequence produces.
  Vector3 u = Random::insideUnitSphere();
  float up = Random::Range(25.0f, 45.0f);
  Vector3 spinAxis = Random::rotation().eulerAngles().normalized();
  float spin = Random::Range(2.0f, 5.0f);
  float life = Random::Range(1.0f, 2.0f);
  body->SetAngularVelocity(spinAxis * spin);
  body->SetVelocity({u.x * 10.0f, up, u.z * 10.0f});
  engine::Object::Destroy(&hit, life);
}
