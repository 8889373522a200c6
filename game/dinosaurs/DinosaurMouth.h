#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Dinosaur;
class HumanGroup;

/// The mouth of a dinosaur: a trigger at the head with the jaw, neck and
/// shoulder bones it animates. Crowds and weaker rivals that come in are
/// bitten one at a time; crowds that arrive while it chews wait in a queue.
class DinosaurMouth : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mouth;
  engine::Ref<engine::Transform> neck;
  engine::Ref<engine::Transform> shoulder;
  engine::Ref<engine::Transform> jaw;
  engine::Ref<Dinosaur> dinosaur;

  /// Queued crowds (insertion order kept, no repeats).
  std::vector<engine::Ref<HumanGroup>> eatableHumans;
  std::vector<engine::Ref<Dinosaur>> eatableDinosaurs;
  bool IsEating() const { return isEating; }

  /// Crowds queued close to a bitten one are eaten with it.
  float SameEatDistance() const;
  bool IsEatableHuman(const HumanGroup* h) const;
  HumanGroup* FetchNextHuman();
  Dinosaur* FetchNextDinosaur();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static engine::Sequence Watch(engine::Ref<DinosaurMouth> self);
  static engine::Sequence Eat(engine::Ref<DinosaurMouth> self, engine::Ref<HumanGroup> human);
  static engine::Sequence EatDino(engine::Ref<DinosaurMouth> self, engine::Ref<Dinosaur> other);
  static engine::Sequence EatStart(engine::Ref<DinosaurMouth> self, engine::Vector3 target);
  static engine::Sequence EatEnd(engine::Ref<DinosaurMouth> self);
  static engine::Sequence EaseBack(engine::Ref<DinosaurMouth> self);
  static engine::Sequence Vibrate(int humanNumber);
  /// Starts the next queued bite; false when nothing is queued.
  bool StartNext();
  bool Playing() const;
  void ResetPose();
  void Unqueue(const HumanGroup* h);

  engine::Ref<engine::Transform> jawParent;
  bool isEating = false;
  engine::Vector3 initialMouthLocalPosition;
  engine::Vector3 initialNeckLocalPosition;
  float initialFOV = 45.0f;
  std::optional<engine::Vector3> jawAngle;
  std::optional<engine::Vector3> neckAngle;
  float neckX = 60.0f;
  // The crowds of one bite, kept between bites so that a bite allocates no
  // list (filled and used without a wait in between).
  std::vector<engine::Ref<HumanGroup>> mouthful_;
};
