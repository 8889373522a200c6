/*
 * Turns meals, kills and blows into score, size, motion and death for one dinosaur. Meals come in
 * through Eat and kills through KnockDown; both end in AddScore, which calls LevelUp once the
 * count reaches the threshold. enemyImpactVelocity decides who moves the body: while it holds a
 * value FixedUpdate carries the dinosaur and Move takes no step. Death sets isDead, which shuts
 * Move, Stop and AddScore, then throws the body with that same knock-back and leaves a sequence to
 * hide it.
 */
#include "game/dinosaurs/Dinosaur.h"

#include <charconv>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/core/ComponentExtensions.h"
#include "engine/physics/Collider.h"
#include "game/city/CityManager.h"
#include "game/city/HumanGroup.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/opponents/WanderScript.h"
#include "game/presentation/PlayerCircleViewer.h"
#include "game/progression/LevelManager.h"
#include "game/progression/ProgressManager.h"

using engine::Vector3;
using Orvane::ComponentExtensions;

namespace {
// Movement steps are tuned as distances per frame at 60 frames per second.
constexpr float kReferenceFrame = 1.0f / 60.0f;
}  // namespace

bool Dinosaur::IsVisible() const { return skin && skin->isVisible(); }

void Dinosaur::SetPlayerName(const std::string& name) {
  playerName = name;
  WriteLabel();
}

void Dinosaur::WriteLabel() {
  if (!dinosaurLevel) return;
  // Built in a kept buffer: a level-up in play allocates nothing.
  char level[16];
  // to_chars writes no closing zero, so the returned end pointer bounds the text; 16 characters
  // hold any 32-bit level.
  const auto end = std::to_chars(level, level + sizeof(level), Level).ptr;
  label_.assign(playerName).append("\nLv.").append(level, end);
  dinosaurLevel->AssignText(label_);
}

void Dinosaur::Awake() {
  if (DinosaurManager* manager = DinosaurManager::Instance()) manager->Dinosaurs.emplace_back(this);
  // Labels stand over pale pavements and dark streets alike: a thin dark
  // outline keeps every name readable on both.
  if (dinosaurLevel && dinosaurLevel->outlineWidth <= 0.0f) {
    // Only a label without an outline gets this one; a width already set on the template stays.
    dinosaurLevel->outlineWidth = 0.14f;
    dinosaurLevel->outlineColor = engine::Color(0.05f, 0.05f, 0.1f, 0.9f);
  }
}

void Dinosaur::Start() {
  if (CityManager* city = CityManager::Instance()) {
    Vector3 p = city->FetchPosition();
    transform().SetPosition(p);
    // Transform and body both get the place, so the two agree from the start.
    if (rigid) rigid->SetPosition(p);
  }
}

// Clears what collisions left in the body, so that only Move and knock-backs shift it. It must
// stay out of the way after death: Death sets a spin on the body that this would wipe out on the
// next frame.
void Dinosaur::Update() {
  if (enemyImpactVelocity || isDead) return;
  if (rigid) {
    rigid->SetVelocity(Vector3::zero());
    rigid->SetAngularVelocity(Vector3::zero());
  }
  if (dinosaurLevel) dinosaurLevel->transform().SetRotation(levelRot);
}

void Dinosaur::FixedUpdate() {
  if (!enemyImpactVelocity) return;
  Vector3 v = *enemyImpactVelocity;
  // A knock-back never throws a dinosaur off the city either.
  if (rigid) rigid->MovePosition(CityManager::KeepOnCity(rigid->position() + v));
  else transform().SetPosition(CityManager::KeepOnCity(transform().position() + v));
  // Each physics step is 80 % of the one before, and the knock-back ends once the step is shorter
  // than 0.1 (0.01 squared). A bounce of 0.25 moves 0.25, 0.2, 0.16, 0.128 and 0.102, then stops:
  // five steps and about 0.84 units, unless the city's edge cuts it short.
  v *= 0.8f;
  if (v.sqrMagnitude() < 0.01f) EndKnockBack();
  else enemyImpactVelocity = v;
}

void Dinosaur::EndKnockBack() {
  enemyImpactVelocity.reset();
  if (Foot && Foot->Collider) Foot->Collider->SetEnabled(true);
}

// A new blow replaces a running one, it does not add to it. The foot comes back on in
// EndKnockBack, so the collider is off exactly as long as enemyImpactVelocity holds a value.
void Dinosaur::ImpactMove(const Vector3& v) {
  enemyImpactVelocity = v;
  // While a knock-back runs the foot's collider is off, so this dinosaur
  // neither stomps nor is bitten through its foot.
  if (Foot && Foot->Collider) Foot->Collider->SetEnabled(false);
}

bool Dinosaur::Move(const Vector3& input, bool isPlayer) {
  if (isDead) return false;
  // Comes before the knock-back check, so a bounced dinosaur already switches to running although
  // it takes no step yet.
  if (!isRunning) {
    if (wander) wander->Run();
    isRunning = true;
  }
  if (enemyImpactVelocity) return false;
  // The strength of the input is dropped: a unit direction cut to 0.2 makes a half-pushed stick
  // run as fast as a full one.
  Vector3 direction = Vector3::ClampMagnitude(input.normalized(), 0.2f);
  LevelManager* levels = LevelManager::Instance();
  // The player gains a share of the base speed per level, a rival a fixed amount: at level 5 the
  // player runs at 1.7 times PlayerSpeed, a rival at RivalSpeed plus 0.4.
  float speed = isPlayer ? levels->PlayerSpeed() * (1.0f + 0.175f * static_cast<float>(Level - 1))
                         : LevelManager::RivalSpeed() + 0.1f * static_cast<float>(Level - 1);
  // At 30 frames per second the last factor is 2, so the distance per second does not hang on the
  // frame rate.
  Vector3 step = direction * speed * (engine::Time::deltaTime() / kReferenceFrame);
  if (wander) wander->Move(step);
  return true;
}

void Dinosaur::Stop() {
  if (isDead || !isRunning) return;
  if (wander) wander->Idle();
  isRunning = false;
}

void Dinosaur::Eat(int count) {
  if (IsPlayer) {
    if (ProgressManager* progress = ProgressManager::Instance()) progress->EatPeople(count);
  }
  AddScore(count);
}

namespace {
// Once the match is over nothing scores: the coins were paid on the count as it stood.
bool MatchOver() { return Game::Exists() && Game::Instance()->IsFinished; }
}  // namespace

void Dinosaur::KnockDown(int count) {
  // Checked here as well as in AddScore, because the progress and statistics below must stop
  // counting too.
  if (MatchOver()) return;
  if (IsPlayer) {
    if (ProgressManager* progress = ProgressManager::Instance()) progress->BeatDino();
    if (Game* game = Game::Instance()) game->Stat.EatDinosaur += 1;
  }
  AddScore(count);
}

// Foot and mouth both call Release on the crowd before this, so its number and flags must still be
// readable after a release.
void Dinosaur::CheckStat(const HumanGroup& h) {
  if (!IsPlayer || MatchOver()) return;
  Game* game = Game::Instance();
  if (!game) return;
  ProgressManager* progress = ProgressManager::Instance();
  if (h.isMeat) {
    if (progress) progress->EatMeat();
    game->Stat.EatMeat += 1;
    // One piece eaten and the feast is over: every piece goes.
    if (CityManager* city = CityManager::Instance()) city->RemoveAllMeats();
    return;
  }
  game->Stat.EatHuman += h.HumanNumber();
  // A minion counts twice on purpose of the report: in EatHuman above and in its own tally here.
  if (h.isZakoDinosaur) eatenMinions += 1;
  if (h.isRare) {
    if (progress) progress->EatRainbowPeople();
    game->Stat.EatRainbowHuman += 1;
  }
}

void Dinosaur::AddScore(int count) {
  if (isDead || MatchOver()) return;
  eatCount += count;
  // Levelling comes first, so the bar is measured inside the new level. With thresholds 0 and 40
  // and an increment of 30, a first meal of 50 moves them to 40 and 130, and the bar shows 10 of
  // 90.
  if (eatCount >= levelUpEatNum) LevelUp();
  float progress = static_cast<float>(eatCount - prevLevelUpEatNum) /
                   static_cast<float>(levelUpEatNum - prevLevelUpEatNum);
  if (PlayerCircleViewer* rings = PlayerCircleViewer::Find()) rings->SetFillAmount(*this, progress);
  if (IsPlayer) LevelManager::Instance()->SetLevelUpProgress(progress);
}

void Dinosaur::LevelUp() {
  // Worked out once, at the first level-up; a growth rate that changes later no longer touches
  // this dinosaur.
  if (!increaseIncrement) {
    // Cut toward zero, but forgive float rounding: a rate of 1.05 - 0.05
    // lands a hair under 1 and must still give 30, not 29.
    const float rate = IsPlayer ? LevelManager::Instance()->GrowthRate() : LevelManager::RivalGrowthRate();
    increaseIncrement = static_cast<int>(30.0 * rate + 1e-4);
  }
  Level += 1;
  float s = LevelManager::Instance()->Scaling();
  transform().SetLocalScale(transform().localScale() + Vector3(s, s, s));
  prevLevelUpEatNum = levelUpEatNum;
  // The gaps themselves grow. With an increment of 30 the thresholds run 40, 130, 250, 400: gaps
  // of 90, 120 and 150.
  levelUpEatNum += increase + *increaseIncrement;
  increase += *increaseIncrement;
  // CanKill reads this for the player's grace second.
  lastLevelUpTime = engine::Time::time();
  WriteLabel();
  OnLevelUp.Invoke();
  if (DinosaurManager* manager = DinosaurManager::Instance()) manager->UpdateLevel(*this);
  if (PlayerCircleViewer* rings = PlayerCircleViewer::Find()) rings->LevelUp(*this);
  StartSequence(LevelUpAgain(this));
}

void Dinosaur::StartAtLevel(int level) {
  while (Level < level && !isDead) {
    // The score is raised to the threshold first, so it fits the level: with an increment of 30,
    // starting at level 3 leaves eatCount at 130 and the next threshold at 250.
    eatCount = levelUpEatNum;
    LevelUp();
  }
}

// LevelUp starts this again each time, so the chain ends by itself once the count is below the
// threshold. The Ref tells after the wait whether the dinosaur still exists.
engine::Sequence Dinosaur::LevelUpAgain(engine::Ref<Dinosaur> self) {
  co_await engine::Seconds{0.1};
  // A big meal climbs several levels, one every tenth of a second.
  if (self && self->eatCount >= self->levelUpEatNum) self->LevelUp();
}

bool Dinosaur::CanKill(const Dinosaur& attacker) const {
  float now = engine::Time::time();
  float t = attacker.lastLevelUpTime;
  // A grace second after a rival's level-up, so a sudden growth spurt does
  // not swallow the player before they can react.
  if (IsPlayer && now - 1.0f < t && t < now) return false;
  // Strictly lower, so equals cannot kill each other.
  return Level < attacker.Level && !isDead;
}

void Dinosaur::Death(const std::string& deadReason) {
  if (isDead) return;
  // Set before anything else, so a second call returns at once and the first reason stands.
  isDead = true;
  if (wander) wander->Death();
  if (dinosaurLevel) dinosaurLevel->gameObject().SetActive(false);
  if (IsPlayer) {
    // The reason is captured by value, as the caller's string may be gone half a second later.
    ComponentExtensions::DoAfterSeconds(*this, 0.5f, [deadReason] {
      if (Game* game = Game::Instance()) game->GameOver(deadReason);
    });
  }
  if (rigid) {
    rigid->SetConstraints(engine::RigidbodyConstraints::None);
    rigid->SetUseGravity(true);
    rigid->SetDrag(1.0f);
  }
  if (circle) circle->gameObject().SetActive(false);
  // Move is shut by now, so FixedUpdate carries the corpse; this also switches its foot off.
  ImpactMove(engine::Random::onUnitSphere() * 1.25f);
  if (rigid) rigid->SetAngularVelocity(engine::Random::onUnitSphere() * 10.0f);
  StartSequence(DeathSequence(this));
  if (PlayerCircleViewer* rings = PlayerCircleViewer::Find()) rings->Death(*this);
}

// One second of tumbling, then the body stops falling and keeps 35 % of its spin; four seconds
// later it is hidden. It is deactivated, not destroyed, so the roster's Ref to it stays good.
engine::Sequence Dinosaur::DeathSequence(engine::Ref<Dinosaur> self) {
  co_await engine::Seconds{1.0};
  if (!self) co_return;
  if (self->rigid) {
    self->rigid->SetVelocity(Vector3::zero());
    self->rigid->SetAngularVelocity(self->rigid->angularVelocity() * 0.35f);
    self->rigid->SetUseGravity(false);
  }
  co_await engine::Seconds{4.0};
  if (self) self->gameObject().SetActive(false);
}

void Dinosaur::SetLevelTextColor(const engine::Color& top, const engine::Color& bottom) {
  if (!dinosaurLevel) return;
  dinosaurLevel->enableVertexGradient = true;
  dinosaurLevel->colorGradient = {top, top, bottom, bottom};
}

void Dinosaur::SetCrown(engine::Transform& crown) {
  crown.SetParent(&transform(), true);
  if (crownPosition) crown.SetPosition(crownPosition->position());
  // Set after parenting, so the crown is sized relative to its wearer and grows with it.
  crown.SetLocalScale(Vector3::one());
}

// The colour follows the texture the skin wears now, so this has to run after a change of
// material, as SetMaterial does.
void Dinosaur::SetColor() {
  DinosaurManager* manager = DinosaurManager::Instance();
  const engine::Texture* texture = nullptr;
  if (skin && skin->sharedMaterial()) texture = skin->sharedMaterial()->mainTexture.get();
  color = manager ? manager->GetCircleColor(texture) : engine::Color::white();
  if (circle) circle->color = color;
  if (PlayerCircleViewer* rings = PlayerCircleViewer::Find()) rings->AddDinosaur(*this, color);
}

void Dinosaur::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (!skin || !material) return;
  // Legs, arms, tail, neck and head share the torso's material; a skin
  // changes them all, never the belly or the ornaments.
  const std::shared_ptr<engine::Material> old = skin->sharedMaterial();
  // Compared with the kept old material, not with the skin's: once the loop has changed the skin's
  // own renderer, the remaining pieces would no longer match it.
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (r->sharedMaterial() == old) r->SetSharedMaterial(material);
  }
  SetColor();
}

void Dinosaur::SetOrnament(const std::string& name, std::shared_ptr<engine::Material> material) {
  for (auto& piece : ornaments) {
    if (!piece) continue;
    const bool worn = !name.empty() && piece->name() == name;
    piece->SetActive(worn);
    // Without a material the worn piece is still shown, in what it already wears.
    if (!worn || !material) continue;
    for (engine::MeshRenderer* r : piece->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      r->SetSharedMaterial(material);
    }
  }
}
