/*
 * Moves a crowd as one body through a single long sequence: a burst or a wait for the start, then
 * rounds of choosing a velocity and holding it. The sequences are static and hold a Ref to the
 * crowd, which they test again after waiting, as the crowd may be destroyed meanwhile. Release and
 * SetPos form the recycling cycle, and the released flag ties them together.
 */
#include "game/city/HumanGroup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/Human.h"
#include "game/city/HumanMaker.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/opponents/ZakoDinosaur.h"

using engine::Vector3;

int HumanGroup::HumanNumber() const {
  // The flags outrank the figure count, and meat outranks the rest, so a rare crowd is worth 77
  // however many figures it has.
  if (isMeat) return 300;
  if (isRare) return 77;
  if (isZakoDinosaur) return 20;
  return static_cast<int>(humans.size());
}

void HumanGroup::PlayAll(const char* state, float speed) {
  for (auto& h : humans) {
    if (!h || !h->animator) continue;
    h->animator->SetEnabled(true);
    h->animator->Play(state, 0, 0.0f);
    // A speed of 0 means "leave it as it is", which is how the running state is started.
    if (speed > 0) h->animator->speed = speed;
  }
}

engine::Sequence HumanGroup::Init(std::optional<Vector3> initVelocity) { return Loop(this, initVelocity); }

engine::Sequence HumanGroup::Burst(engine::Ref<HumanGroup> self, Vector3 v) {
  // The collider is off during the flight and comes back on only when the burst has ended.
  if (self->col) self->col->SetEnabled(false);
  co_await LerpUtil::Lerp(0.25f, [self, v](float) mutable {
    if (!self) return;
    self->transform().SetPosition(self->transform().position() + v);
    // Here v is a distance per step, not per second, and loses one percent with each step.
    v *= 0.99f;
  });
  if (self && self->col) self->col->SetEnabled(true);
}

engine::Sequence HumanGroup::WalkUntilStart(engine::Ref<HumanGroup> self) {
  self->PlayAll("Walk", 0.75f);
  // A random way to face; flattened, so the figures stand upright while
  // they wait for the start instead of lying tipped over.
  Vector3 look = engine::Random::onUnitSphere();
  look.y = 0.0f;
  if (look.sqrMagnitude() > 1e-6f) self->transform().LookAt(self->transform().position() + look);
  co_await engine::Until{[] { return Game::Exists() && Game::Instance()->IsStarted; }};
  if (!self) co_return;
  // Undoes the slower walking speed; the later switch to "Run" would not reset it.
  for (auto& h : self->humans) {
    if (h && h->animator) h->animator->speed = 1.0f;
  }
}

engine::Sequence HumanGroup::Land(engine::Ref<HumanGroup> self) {
  float drop = 0.03f;
  Vector3 p = self->transform().position();
  while (p.y >= 0.0f) {
    p.y -= drop;
    self->transform().SetPosition(p);
    // The fall speeds up by a tenth each frame, 0.03, 0.033, 0.0363 and so on, up to half a unit a
    // frame.
    drop = std::min(drop * 1.1f, 0.5f);
    co_await engine::NextFrame{};
    if (!self) co_return;
    p = self->transform().position();
  }
  // The last step may end below the ground, so the height is set to exactly 0, which also keeps
  // the movement loop from landing the crowd again.
  p.y = 0.0f;
  self->transform().SetPosition(p);
  if (self->rigid) self->rigid->SetVelocity(Vector3::zero());
}

engine::Sequence HumanGroup::Loop(engine::Ref<HumanGroup> self, std::optional<Vector3> initVelocity) {
  if (!self) co_return;
  if (initVelocity) co_await Burst(self, *initVelocity);
  else co_await WalkUntilStart(self);
  if (!self) co_return;
  if (self->rigid) {
    self->rigid->SetIsKinematic(false);
    self->rigid->SetUseGravity(false);
    self->rigid->SetConstraints(Normal);
  }
  if (self->gameObject().activeInHierarchy()) self->PlayAll("Run", 0.0f);
  std::optional<Vector3> previous;
  while (self) {
    Vector3 move = self->DecideNextMoveDirection();
    // Takes a quarter of the new velocity and three quarters of the old, so the crowd swings round
    // gradually: from (4, 0, 0) towards (0, 0, 4) gives (3, 0, 1).
    if (previous) move = Vector3::LerpUnclamped(*previous, move, 0.25f);
    self->transform().LookAt(self->transform().position() + move);
    if (self->rigid) {
      self->rigid->SetVelocity(move);
      self->rigid->SetAngularVelocity(Vector3::zero());
    }
    // The upper bound is exclusive, so a velocity is held for 4 to 9 quarter seconds, plus any
    // time spent landing.
    int n = engine::Random::Range(4, 10);
    for (int i = 0; i < n && self; ++i) {
      if (self->transform().position().y > 0.0f) co_await Land(self);
      if (!self) co_return;
      co_await engine::Seconds{0.25};
    }
    previous = move;
  }
}

Vector3 HumanGroup::DecideNextMoveDirection() const { return FleeDirection(transform().position()); }

Vector3 HumanGroup::FleeDirection(const Vector3& here) {
  DinosaurManager* manager = DinosaurManager::Instance();
  if (!manager || manager->Dinosaurs.empty() || !manager->Dinosaurs.front()) return Vector3::zero();
  float best = (here - manager->Dinosaurs.front()->transform().position()).sqrMagnitude();
  Vector3 sum;
  for (const auto& d : manager->Dinosaurs) {
    if (!d) continue;
    Vector3 diff = here - d->transform().position();
    float s = diff.sqrMagnitude();
    // Only dinosaurs that come ever nearer push; the first one never does,
    // so a crowd whose nearest threat is the first of the roster slows down.
    if (s < best) {
      // Dividing by the squared distance leaves a push of one over the distance. With the roster
      // at distances 10, 5 and 2, the second pushes with 0.2 and the third with 0.5.
      sum += diff / s;
      best = s;
    }
  }
  sum.y = 0.0f;
  return sum.normalized() * engine::Random::Range(2.5f, 4.0f);
}

void HumanGroup::Release() {
  if (isRare || isMeat) {
    transform().SetPosition(ParkedPos);
    return;
  }
  if (isZakoDinosaur) {
    // A minion is not recycled: it dies and the spawner makes new ones.
    if (auto* zako = GetComponent<ZakoDinosaur>()) zako->Death();
    return;
  }
  if (released) return;
  // Set before the call, because the maker's SetPos clears it again once the crowd has a new spot.
  // Until then a second Release does nothing.
  released = true;
  if (HumanMaker* maker = HumanMaker::Instance()) maker->ReleaseHuman(*this);
}

void HumanGroup::SetPos(const Vector3& pos) {
  released = false;
  transform().SetPosition(pos);
  if (rigid) {
    rigid->SetPosition(pos);
    rigid->SetVelocity(Vector3::zero());
    rigid->SetAngularVelocity(Vector3::zero());
  }
}
