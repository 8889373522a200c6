/*
 * Lets a dinosaur bite what enters its trigger, one bite at a time, and poses jaw and neck
 * meanwhile. OnTriggerEnter starts a bite or queues the crowd; a bite runs EatStart, the kill and
 * its score, then EatEnd, and StartNext chains the next one, rivals before crowds. isEating stays
 * true along the chain until StartNext finds nothing more, and Watch picks up crowds still queued
 * while the mouth is idle. The bites only store jawAngle and neckAngle, which LateUpdate puts on
 * the bones. The sequences take a Ref because the mouth may be gone after any wait.
 */
#include "game/dinosaurs/DinosaurMouth.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/city/HumanGroup.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/presentation/Effector.h"
#include "game/progression/SoundManager.h"
#include "framework/vibration/VibrationManager.h"

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {
// Room made in advance, not a limit: a longer queue still grows the list.
constexpr size_t kQueueRoom = 64;

bool Finished() { return Game::Exists() && Game::Instance()->IsFinished; }
bool Started() { return Game::Exists() && Game::Instance()->IsStarted; }

void VibrateLight() {
  Orvane::VibrationManager::Instance().Vibrate(Orvane::VibrationManager::VibrationType::ImpactLight);
}

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

// Eat compares this with a squared distance. At scale 1 the value 10 reaches about 3.2 units, at
// scale 4 the value 40 about 6.3, so four times the size doubles the reach.
float DinosaurMouth::SameEatDistance() const {
  return dinosaur ? dinosaur->transform().localScale().x * 10.0f : 10.0f;
}

bool DinosaurMouth::IsEatableHuman(const HumanGroup* h) const {
  // Bots never eat meat; it is the player's treat.
  return h && dinosaur && (dinosaur->IsPlayer || !h->isMeat);
}

bool DinosaurMouth::Playing() const { return Started() && !Finished() && dinosaur && !dinosaur->IsDead(); }

void DinosaurMouth::Awake() {
  // Room for a big queue: a mouth in a crowd must not grow its lists in play.
  eatableHumans.reserve(kQueueRoom);
  eatableDinosaurs.reserve(kQueueRoom);
  mouthful_.reserve(kQueueRoom);
  // The rest pose is taken before any bite has moved the parts; EatEnd, EaseBack and ResetPose all
  // return to it.
  if (mouth) initialMouthLocalPosition = mouth->localPosition();
  if (neck) initialNeckLocalPosition = neck->localPosition();
  if (jaw) jawParent = jaw->parent();
}

void DinosaurMouth::Start() { StartSequence(Watch(this)); }

engine::Sequence DinosaurMouth::Watch(Ref<DinosaurMouth> self) {
  co_await engine::Until{[] { return Started(); }};
  if (!self) co_return;
  // Remembered at the start of play and put back when a bite is dropped for a rival.
  if (engine::Camera* cam = engine::Camera::main()) self->initialFOV = cam->fieldOfView;
  while (self && !Finished()) {
    // While a chain eases back isEating is still true, so a crowd that arrives then is only
    // queued. This check finds it within half a second.
    if (!self->isEating && !self->eatableHumans.empty()) {
      self->StartSequence(Eat(self, self->eatableHumans.front()));
    }
    co_await engine::Seconds{0.5};
  }
}

void DinosaurMouth::OnTriggerEnter(engine::Collider& other) {
  if (!Playing()) return;
  if (auto* human = other.gameObject().GetComponentInParent<HumanGroup>()) {
    // An idle mouth bites at once without queueing. The queue takes each crowd once, because Eat
    // would otherwise put it into the mouthful twice.
    if (!isEating) StartSequence(Eat(this, human));
    else if (!Contains(eatableHumans, human)) eatableHumans.emplace_back(human);
    return;
  }
  auto* foot = other.gameObject().GetComponent<DinosaurFoot>();
  if (!foot || !foot->dinosaur || foot->dinosaur.Get() == dinosaur.Get()) return;
  if (isEating) {
    // A rival's foot beats a crowd: drop the bite at once. The watch loop
    // goes on, or queued crowds would wait for a bite chain to reach them.
    StopAllSequences();
    StartSequence(Watch(this));
    // The stopped bite never reaches EatEnd, so the pose has to be put right here.
    ResetPose();
    if (engine::Camera* cam = engine::Camera::main()) cam->fieldOfView = initialFOV;
  }
  StartSequence(EatDino(this, foot->dinosaur));
}

void DinosaurMouth::OnTriggerExit(engine::Collider& other) {
  if (!Started() || Finished()) return;
  // Leaving the trigger only takes the crowd off the queue; a bite already aimed at it goes on.
  if (auto* human = other.gameObject().GetComponentInParent<HumanGroup>()) Unqueue(human);
  if (auto* foot = other.gameObject().GetComponent<DinosaurFoot>()) {
    std::erase_if(eatableDinosaurs, [&](const Ref<Dinosaur>& d) { return !d || d.Get() == foot->dinosaur.Get(); });
  }
}

// Also sweeps out entries whose crowd no longer exists, so a call with null does just that.
void DinosaurMouth::Unqueue(const HumanGroup* h) {
  std::erase_if(eatableHumans, [h](const Ref<HumanGroup>& q) { return !q || q.Get() == h; });
}

HumanGroup* DinosaurMouth::FetchNextHuman() {
  std::erase_if(eatableHumans, [this](const Ref<HumanGroup>& q) { return !IsEatableHuman(q.Get()); });
  if (eatableHumans.empty()) return nullptr;
  // The upper bound has to be left out of the draw, since the result is used as an index. The pick
  // stays queued; Eat takes it off.
  int index = engine::Random::Range(0, static_cast<int>(eatableHumans.size()));
  return eatableHumans[static_cast<size_t>(index)].Get();
}

Dinosaur* DinosaurMouth::FetchNextDinosaur() {
  std::erase_if(eatableDinosaurs,
                [this](const Ref<Dinosaur>& d) { return !d || !dinosaur || !d->CanKill(*dinosaur); });
  if (eatableDinosaurs.empty()) return nullptr;
  int index = engine::Random::Range(0, static_cast<int>(eatableDinosaurs.size()));
  return eatableDinosaurs[static_cast<size_t>(index)].Get();
}

// True means another bite has been started and isEating must stay set; on false the caller ends
// the chain.
bool DinosaurMouth::StartNext() {
  if (!dinosaur || dinosaur->IsDead() || Finished()) return false;
  if (Dinosaur* other = FetchNextDinosaur()) {
    StartSequence(EatDino(this, other));
    return true;
  }
  if (HumanGroup* human = FetchNextHuman()) {
    StartSequence(Eat(this, human));
    return true;
  }
  return false;
}

engine::Sequence DinosaurMouth::Eat(Ref<DinosaurMouth> self, Ref<HumanGroup> human) {
  self->isEating = true;
  if (!self->IsEatableHuman(human.Get())) {
    // Without this Watch would find the same uneatable crowd at the front of the queue again and
    // again.
    self->Unqueue(human.Get());
    co_await engine::Seconds{0.15};
  } else {
    co_await EatStart(self, human->transform().position());
    if (!self) co_return;
    std::vector<Ref<HumanGroup>>& mouthful = self->mouthful_;
    // One buffer serves every bite, which holds only because a mouth runs one bite at a time.
    mouthful.clear();
    if (human) {
      // Read again after the wind-up, as the crowd may have moved or gone. If it is gone the
      // mouthful stays empty and nothing is scored.
      Vector3 centre = human->transform().position();
      for (const Ref<HumanGroup>& q : self->eatableHumans) {
        if (q && q != human && self->IsEatableHuman(q.Get()) &&
            (q->transform().position() - centre).sqrMagnitude() < self->SameEatDistance()) {
          mouthful.push_back(q);
        }
      }
      // The target is added by hand, since a crowd bitten on arrival was never queued.
      mouthful.push_back(human);
    }
    Effector* effects = Effector::Find();
    // Taken before the loop releases the crowd. The rumble follows the target alone, not the
    // neighbours swallowed with it.
    int bittenWorth = human ? human->HumanNumber() : 0;
    if (human && effects && self->dinosaur) effects->KillEffect(human->transform().position(), self->dinosaur->Level);
    for (const Ref<HumanGroup>& h : mouthful) {
      // A piece cleared away this frame (the rest of the meat once one is eaten) is not food.
      if (!h || h->gameObject().IsDestroyRequested() || !self->dinosaur) continue;
      Vector3 at = h->transform().position();
      // This erases from eatableHumans, which is why the loop runs over the separate mouthful.
      self->Unqueue(h.Get());
      int worth = h->HumanNumber();
      h->Release();
      self->dinosaur->Eat(worth);
      // For meat this clears away the other pieces, and the check at the top of the loop then
      // skips any left in the mouthful.
      self->dinosaur->CheckStat(*h);
      if (effects) effects->AddScore(*self->dinosaur, worth, at, false);
    }
    if (self->dinosaur && self->dinosaur->IsPlayer) {
      if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Eat);
      self->StartSequence(Vibrate(bittenWorth));
    }
    co_await EatEnd(self);
    co_await engine::Seconds{0.15};
  }
  if (!self) co_return;
  if (!self->StartNext()) {
    // isEating is released only after the parts are back, so no new bite starts from
    // OnTriggerEnter in between.
    co_await EaseBack(self);
    if (self) self->isEating = false;
  }
}

engine::Sequence DinosaurMouth::EatDino(Ref<DinosaurMouth> self, Ref<Dinosaur> other) {
  self->isEating = true;
  // A rival that cannot be killed costs no bite: the code goes straight to StartNext.
  if (other && self->dinosaur && other->CanKill(*self->dinosaur)) {
    co_await EatStart(self, other->transform().position());
    // Both the mouth and its owner are checked again, since either may have gone during the
    // wind-up.
    if (!self || !self->dinosaur) co_return;
    if (other) {
      Game::NoteKiller(*other, *self->dinosaur);
      other->Death("OtherDinosaur");
      int score = other->Level * 10;
      self->dinosaur->KnockDown(score);
      if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Dinosaur);
      if (Effector* effects = Effector::Find()) {
        effects->KillDinoEffect(other->transform().position(), other->Level);
        effects->AddScore(*self->dinosaur, score, self->dinosaur->transform().position(), true);
      }
      // Whoever eats: a kill anywhere is news the player should feel.
      VibrateLight();
    }
    co_await EatEnd(self);
  }
  if (self && !self->StartNext()) self->isEating = false;
}

engine::Sequence DinosaurMouth::Vibrate(int humanNumber) {
  // A bigger meal is a longer rumble, up to four taps.
  int pulses = std::min(4, humanNumber);
  for (int i = 0; i < pulses; ++i) {
    // Waits before each tap but the first: a meal of 3 taps at 0, 0.075 and 0.15 seconds, and a
    // meal of 0 not at all.
    if (i > 0) co_await engine::Seconds{0.075};
    VibrateLight();
  }
}

engine::Sequence DinosaurMouth::EatStart(Ref<DinosaurMouth> self, Vector3 target) {
  // The side is drawn once per bite and kept, so EatEnd swings the head back from the same side.
  self->neckX = engine::Random::value() < 0.5f ? 60.0f : -60.0f;
  co_await LerpUtil::Lerp(0.2f, [self, target](float t) {
    if (!self || !self->mouth) return;
    engine::Transform& m = *self->mouth;
    m.LookAt(target);
    Vector3 local = m.InverseTransformPoint(target);
    local.y = std::max(local.y, 1.0f);
    // The mouth reaches at most one unit from its rest place, however far the target is.
    Vector3 offset = Vector3::ClampMagnitude(local - self->initialMouthLocalPosition, 1.0f);
    m.SetLocalPosition(Vector3::Lerp(m.localPosition(), self->initialMouthLocalPosition + offset, t));
    if (self->neck && self->shoulder) {
      // The neck sits a third of the way from shoulder to mouth, so it follows the reach without
      // leaving the body.
      self->neck->SetPosition((m.position() + self->shoulder->position() * 2.0f) / 3.0f);
    }
    // Runs from -20 at t = 0 to -65 at t = 1, which LateUpdate turns into a jaw opening from 0 to
    // 45 degrees.
    self->jawAngle = Vector3{0, 0, -20.0f + (-65.0f + 20.0f) * t};
    self->neckAngle = Vector3{self->neckX * t, 0, -7.0f};
  });
  if (!self) co_return;
  // With no value LateUpdate leaves the bones alone until EatEnd sets the angles again.
  self->jawAngle.reset();
  self->neckAngle.reset();
}

engine::Sequence DinosaurMouth::EatEnd(Ref<DinosaurMouth> self) {
  co_await LerpUtil::Lerp(0.2f, [self](float t) {
    if (!self || !self->mouth) return;
    engine::Transform& m = *self->mouth;
    // A fixed 15 % of the remaining way per call, not tied to t, so the parts only come near their
    // rest place; ResetPose at the end closes the gap.
    Vector3 mp = Vector3::Lerp(m.localPosition(), self->initialMouthLocalPosition, 0.15f);
    Vector3 mo = mp - self->initialMouthLocalPosition;
    if (mo.magnitude() > 1.0f) mp = self->initialMouthLocalPosition + mo.normalized();
    m.SetLocalPosition(mp);
    m.SetLocalRotation(Quaternion::Lerp(m.localRotation(), Quaternion::identity(), 0.15f));
    if (self->neck) {
      Vector3 np = Vector3::Lerp(self->neck->localPosition(), self->initialNeckLocalPosition, 0.15f);
      Vector3 no = np - self->initialNeckLocalPosition;
      if (no.magnitude() > 1.0f) np = self->initialNeckLocalPosition + no.normalized();
      self->neck->SetLocalPosition(np);
    }
    // EatStart in reverse: the jaw shuts from -65 to -20 while the neck turns back to the middle.
    self->jawAngle = Vector3{0, 0, -65.0f + (-20.0f + 65.0f) * t};
    self->neckAngle = Vector3{self->neckX * (1.0f - t), 0, -7.0f};
  });
  if (self) self->ResetPose();
}

engine::Sequence DinosaurMouth::EaseBack(Ref<DinosaurMouth> self) {
  // Starts from wherever the parts are, so nothing moves if they already rest.
  co_await LerpUtil::Lerp(0.1f, [self](float t) {
    if (!self) return;
    if (self->mouth) {
      self->mouth->SetLocalPosition(Vector3::Lerp(self->mouth->localPosition(), self->initialMouthLocalPosition, t));
    }
    if (self->neck) {
      self->neck->SetLocalPosition(Vector3::Lerp(self->neck->localPosition(), self->initialNeckLocalPosition, t));
    }
  });
}

void DinosaurMouth::ResetPose() {
  // Clearing both angles stops LateUpdate from writing the bite's pose over the bones.
  jawAngle.reset();
  neckAngle.reset();
  if (mouth) {
    mouth->SetLocalPosition(initialMouthLocalPosition);
    mouth->SetLocalRotation(Quaternion::identity());
  }
  if (neck) neck->SetLocalPosition(initialNeckLocalPosition);
}

void DinosaurMouth::LateUpdate() {
  // Our rig opens the jaw about its x axis and swings the head about y; the
  // bite's angles map onto those bones here, after the animator's pose.
  if (jawAngle && jaw) jaw->SetLocalEulerAngles({-jawAngle->z - 20.0f, 0, 0});
  // The swing is halved: a neck value of 60 turns the head 30 degrees to the side, and the fixed
  // -7 becomes a tilt of 7.
  if (neckAngle && jawParent) jawParent->SetLocalEulerAngles({-neckAngle->z, neckAngle->x * 0.5f, 0});
}
