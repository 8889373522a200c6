/*
 * Steers one bot's dinosaur. Trigger events keep the lists of humans and rivals nearby; the Decide
 * sequence picks a heading from them and from the player's position and stores it in moveDir,
 * which Update feeds to the dinosaur each frame until the match is finished. A heading therefore
 * holds between two decisions, and the waits in the sequence set the pace of thinking. The same
 * loop grants the off-screen growth before a new choice.
 */
#include "game/opponents/Enemy.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/city/Human.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/match/StageTable.h"

using engine::Random;
using engine::Ref;
using engine::Vector3;

namespace {
bool Started() { return Game::Exists() && Game::Instance()->IsStarted; }
bool Finished() { return Game::Exists() && Game::Instance()->IsFinished; }
// Without a game the clock reads 60, which keeps the choices tied to the last 59 and 29 seconds
// shut.
float RemainTime() { return Game::Exists() ? Game::Instance()->RemainTime() : 60.0f; }
Dinosaur* ThePlayer() {
  DinosaurManager* m = DinosaurManager::Instance();
  return m ? m->Player() : nullptr;
}
bool Alive(const engine::Transform* t) { return t && t->gameObject().activeInHierarchy(); }
}  // namespace

bool Enemy::NeedWin() { return Game::ContinuousFailed > 0; }

void Enemy::Awake() {
  if (!dinosaur) dinosaur = GetComponent<Dinosaur>();
  if (dinosaur) dinosaur->enemy = this;
  // Room for what the sensing sphere meets in a busy street, so sensing
  // allocates nothing mid-match.
  detectedHumans.reserve(128);
  detectedDinosaurs.reserve(16);
}

void Enemy::Start() {
  const StageRule& rule = StageTable::Current();
  // The player's own dinosaur carries a brain until the end of its first
  // frame; it starts small whatever the stage.
  if (dinosaur && !dinosaur->IsPlayer && rule.rivalLevelMax > 1) {
    dinosaur->StartAtLevel(Random::Range(rule.rivalLevelMin, rule.rivalLevelMax + 1));
  }
  StartSequence(Decide(this));
}

void Enemy::Update() {
  // moveDir is empty until the first heading is chosen, so the dinosaur is not steered before
  // then.
  if (Finished() || !moveDir || !dinosaur) return;
  dinosaur->Move(*moveDir, false);
}

namespace {

// Whether the list already names this live object. A live object's handle
// is its own (a dead one's differs by generation), so comparing handles
// answers the same as comparing the resolved pointers, without resolving
// every entry: the list grows with the crowd around the detector.
template <class T>
bool Holds(const std::vector<Ref<T>>& list, const T& object) {
  const engine::ObjectHandle wanted = object.handle();
  return std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.handle() == wanted; });
}

}  // namespace

void Enemy::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (auto* human = go.GetComponentInChildren<Human>()) {
    if (!Holds(detectedHumans, *human)) detectedHumans.emplace_back(human);
    return;
  }
  auto* foot = go.GetComponent<DinosaurFoot>();
  // The sensing range also meets the bot's own feet, which must not make it a rival of itself.
  if (!foot || !foot->dinosaur || foot->dinosaur.Get() == dinosaur.Get()) return;
  Dinosaur* d = foot->dinosaur.Get();
  // A second foot of the same dinosaur adds no second entry.
  if (!Holds(detectedDinosaurs, *d)) detectedDinosaurs.emplace_back(d);
}

void Enemy::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (auto* human = go.GetComponentInChildren<Human>(true)) {
    // An exit also sweeps out handles whose object is gone, whichever human is leaving.
    std::erase_if(detectedHumans, [&](const Ref<Human>& h) { return !h || h.Get() == human; });
  }
  if (auto* foot = go.GetComponent<DinosaurFoot>()) {
    std::erase_if(detectedDinosaurs, [&](const Ref<Dinosaur>& d) { return !d || d.Get() == foot->dinosaur.Get(); });
  }
}

engine::Transform* Enemy::FetchNextTarget() {
  // Both lists are purged first because the code below uses their entries without checking them
  // again.
  std::erase_if(detectedHumans, [](const Ref<Human>& h) { return !h || !h->gameObject().activeInHierarchy(); });
  std::erase_if(detectedDinosaurs, [](const Ref<Dinosaur>& d) {
    return !d || !d->gameObject().activeInHierarchy() || d->IsDead();
  });
  int lb = dinosaur ? dinosaur->Level : 1;
  // The first weaker rival in order of detection wins, not the nearest. One of equal level is
  // never chosen.
  for (const Ref<Dinosaur>& d : detectedDinosaurs) {
    if (d->Level < lb) return &d->transform();
  }
  if (detectedHumans.empty()) return nullptr;
  Vector3 here = transform().position();
  Human* best = detectedHumans.front().Get();
  // Squared distances rank the humans just as true distances would, without the square roots.
  float bestDistance = (best->transform().position() - here).sqrMagnitude();
  for (const Ref<Human>& h : detectedHumans) {
    float s = (h->transform().position() - here).sqrMagnitude();
    if (s < bestDistance) {
      best = h.Get();
      bestDistance = s;
    }
  }
  return &best->transform();
}

void Enemy::ChangeMoveDirection() {
  if (!moveDir) return;
  moveDir = engine::Quaternion::AngleAxis(Random::value() * 360.0f, Vector3::up()) * *moveDir;
}

void Enemy::CatchUp(float r, int lb, int lp) {
  if (!dinosaur) return;
  // With an even draw, about four calls in five land here, where only a lead of three levels
  // counts: bot 2 against player 5 eats 40 + 30 * 2 = 100.
  if (r >= 0.2f) {
    if (lp >= lb + 3) dinosaur->Eat(40 + 30 * lb);
  } else if (Game::CurrentLevel == 1) {
    // The first stage feeds in smaller helpings: bot 2 against player 4 eats 30 + 10 * 2 = 50
    // here, but 50 + 40 * 2 = 130 on later stages.
    if (lp >= lb + 2) dinosaur->Eat(30 + 10 * lb);
    else if (lp >= lb + 1) dinosaur->Eat(20 + 5 * lb);
  } else {
    // A player on a losing streak meets gentler rivals.
    if (lp >= lb + 2) dinosaur->Eat(50 + 40 * lb);
    else if (NeedWin()) return;
    else if (lp >= lb + 1 && Random::value() < 0.5f) dinosaur->Eat(30 + 30 * lb);
    else if (lp == lb && Random::value() < 0.3f) dinosaur->Eat(30 * lb);
  }
}

void Enemy::AimAt(const Vector3& target, float length) {
  Vector3 d = target - transform().position();
  // A length of zero keeps the raw offset, so the heading is as long as the distance to the
  // target.
  moveDir = length > 0 ? d.normalized() * length : d;
}

// A null answer means moveDir is to be held for wait seconds; a transform means the caller does
// the aiming and ignores wait. The draws come in order, so each later option gets its chance only
// when the earlier ones have passed.
engine::Transform* Enemy::ChooseHeading(float& wait) {
  Dinosaur* player = ThePlayer();
  int lb = dinosaur->Level, lp = player ? player->Level : lb;
  const float bold = StageTable::Current().chaseBoldness;
  // Boldness scales the odds: at 1 the draw must fall below 0.25, at 2 below 0.5, and at 0 the
  // hunt never happens. A missing player counts as an even match.
  if (player && dinosaur->IsVisible() && lp < lb && Random::value() < 0.25f * bold) {
    AimAt(player->transform().position(), 100.0f);
    wait = Random::Range(0.5f, 2.0f);
    return nullptr;
  }
  if (player && RemainTime() <= 59.0f && Random::value() < 0.1f * bold) {
    AimAt(player->transform().position(), 0.0f);
    wait = Random::Range(1.0f, 2.5f);
    return nullptr;
  }
  if (Random::value() < 0.15f && ExistTarget()) {
    wait = 0.0f;
    // The fetch can come back empty even though ExistTarget said yes, since that also counts stale
    // handles and rivals that are not weaker. The old heading then holds for a second.
    if (engine::Transform* target = FetchNextTarget()) return target;
    wait = 1.0f;  // the target vanished while it was being chosen
    return nullptr;
  }
  Vector3 f = transform().forward(), r = transform().right(), d = f;
  int k = Random::Range(0, 7);
  // Draws 0 and 1 bear right and 4 and 5 bear left, by about 6 degrees (0.1 against 0.9). Draws 2
  // and 3 go straight on, as does 6 unless it turns to the player late in the match.
  if (k <= 1) d = f * 0.9f + r * 0.1f;
  else if (k >= 4 && k <= 5) d = f * 0.9f - r * 0.1f;
  else if (k == 6 && player && RemainTime() <= 29.0f && Random::value() < 0.35f * bold)
    d = player->transform().position() - transform().position();
  moveDir = d.normalized() * 100.0f;
  wait = Random::Range(1.0f, 2.5f);
  return nullptr;
}

// The brain can be destroyed during any wait, so the sequence holds a handle and tests it after
// each one before touching a member.
engine::Sequence Enemy::Decide(Ref<Enemy> self) {
  co_await engine::Until{[] { return Started(); }};
  bool first = true;
  while (self) {
    // Growth is granted only out of sight, never on the first pass and not in the last ten
    // seconds.
    if (!first && self->dinosaur && !self->dinosaur->IsVisible() && RemainTime() > 10.0f) {
      float r = Random::value();
      Dinosaur* player = ThePlayer();
      self->CatchUp(r, self->dinosaur->Level, player ? player->Level : self->dinosaur->Level);
    }
    first = false;
    if (Finished() || !self->dinosaur || self->dinosaur->IsDead()) {
      if (Finished() && self->dinosaur) self->dinosaur->Stop();
      co_return;
    }
    float wait = 0.0f;
    // Kept as a handle because the target may be eaten or removed while the chase waits.
    Ref<engine::Transform> target = self->ChooseHeading(wait);
    if (!target) {
      co_await engine::Seconds{wait};
      continue;
    }
    // Chase: aim, walk, and half the time aim again at the same target.
    for (;;) {
      if (!self) co_return;
      if (!Alive(target.Get()) || !self->dinosaur) {
        co_await engine::Seconds{1.0};
        break;
      }
      // The heading is fixed between aims, so a moving target is followed in straight legs of 1 to
      // 2.5 seconds. The chase does not test for the end of the match: Update stops steering by
      // itself, and the outer loop ends the sequence once the chase breaks off.
      Vector3 d = target->position() - self->dinosaur->transform().position();
      self->moveDir = d.normalized() * 100.0f;
      co_await engine::Seconds{Random::Range(1.0f, 2.5f)};
      if (Random::value() < 0.5f) {
        co_await engine::Seconds{1.0};
        break;
      }
    }
  }
}
