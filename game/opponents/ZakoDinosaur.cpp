/*
 * Runs one small dinosaur from the start of the match to its death. Movement, a sequence begun in
 * Start, picks a heading every 0.35 seconds and leaves the rigid body to carry it until the next.
 * Death stops that sequence, flings the body and schedules the steps that slow and hide it. The
 * push lives apart in enemyImpactVelocity, which ImpactMove fills and FixedUpdate spends.
 */
#include "game/opponents/ZakoDinosaur.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/HumanGroup.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/presentation/Effector.h"
#include "game/progression/SoundManager.h"

using engine::Vector3;

void ZakoDinosaur::Start() { StartSequence(Movement(this)); }

Vector3 ZakoDinosaur::DecideNextMoveDirection() const { return HumanGroup::FleeDirection(transform().position()); }

engine::Sequence ZakoDinosaur::Movement(engine::Ref<ZakoDinosaur> self) {
  if (self->animator) self->animator->Play("Tric_Idle", 0, 0.0f);
  co_await engine::Until{[] { return Game::Exists() && Game::Instance()->IsStarted; }};
  if (!self) co_return;
  if (self->animator) self->animator->Play("Tric_Run", 0, 0.0f);
  std::optional<Vector3> previous;
  while (self && self->gameObject().activeInHierarchy() && !self->IsDead) {
    Vector3 move = self->DecideNextMoveDirection();
    // Turns a quarter of the way per choice: from (4, 0, 0) towards (0, 0, 4) it gives (3, 0, 1).
    // The blended result becomes the next previous, so a full turn takes several choices.
    if (previous) move = Vector3::LerpUnclamped(*previous, move, 0.25f);
    engine::Transform& t = self->transform();
    if (move.sqrMagnitude() > 1e-8f) t.LookAt(t.position() + move);
    if (self->rigid) {
      self->rigid->SetVelocity(move);
      self->rigid->SetAngularVelocity(Vector3::zero());
    }
    previous = move;
    co_await engine::Seconds{ChoiceInterval};
  }
}

void ZakoDinosaur::FixedUpdate() {
  if (!enemyImpactVelocity) return;
  Vector3 v = *enemyImpactVelocity;
  transform().SetPosition(transform().position() + v);
  v *= 0.8f;
  // The test is on the squared length, so the push ends below 0.1 units a step. Death's 1.25 lasts
  // twelve steps and covers about 5.8 units.
  if (v.sqrMagnitude() < 0.01f) enemyImpactVelocity.reset();
  else enemyImpactVelocity = v;
}

void ZakoDinosaur::ImpactMove(const Vector3& relativeVelocity) { enemyImpactVelocity = relativeVelocity; }

// step is a plain function pointer and can capture nothing, which is why the loop in Death,
// needing keep, calls DelayStart itself.
void ZakoDinosaur::Later(float seconds, void (*step)(ZakoDinosaur&)) {
  engine::Ref<ZakoDinosaur> self(this);
  LerpUtil::DelayStart(*this, seconds, [self, step] {
    if (self) step(*self);
  });
}

void ZakoDinosaur::Death() {
  // A second death first cancels the schedule of the first, then starts over.
  StopAllSequences();
  if (collider) collider->SetEnabled(false);
  if (animator) animator->Play("Tric_Death", 0, 0.0f);
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Dinosaur);
  if (Effector* effects = Effector::Find()) effects->KillDinoEffect(transform().position(), 1);
  IsDead = true;
  if (rigid) {
    rigid->SetConstraints(engine::RigidbodyConstraints::None);
    rigid->SetUseGravity(true);
    rigid->SetDrag(1.0f);
  }
  ImpactMove(engine::Random::onUnitSphere() * 1.25f);
  if (rigid) rigid->SetAngularVelocity(engine::Random::onUnitSphere() * 10.0f);
  if (!gameObject().activeInHierarchy()) return;
  Later(1.0f, [](ZakoDinosaur& z) {
    if (!z.rigid) return;
    z.rigid->SetVelocity(Vector3::zero());
    z.rigid->SetAngularVelocity(z.rigid->angularVelocity() * 0.35f);
    z.rigid->SetUseGravity(false);
  });
  // With nothing else acting on it, a spin of 10 is 3.5 after the first second, then about 1.2,
  // 0.3 and 0.05.
  for (auto [at, keep] : {std::pair{1.5f, 0.35f}, std::pair{2.0f, 0.25f}, std::pair{2.5f, 0.15f}}) {
    engine::Ref<ZakoDinosaur> self(this);
    LerpUtil::DelayStart(*this, at, [self, keep = keep] {
      if (self && self->rigid) self->rigid->SetAngularVelocity(self->rigid->angularVelocity() * keep);
    });
  }
  Later(5.0f, [](ZakoDinosaur& z) { z.gameObject().SetActive(false); });
}
