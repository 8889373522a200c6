#pragma once

#include <string>

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class GameObject;
struct Collision;
}  // namespace engine
class Dinosaur;
class HumanGroup;
class PeriodicShake;
class ProgressManager;

/// The solid part with which a dinosaur touches the world. What it touches
/// decides what happens: crowds are crushed, much smaller rivals trampled,
/// equals and obstacles bounce it back, cars and buildings are kicked and
/// broken. Mouths and bot detectors recognise a rival by its foot, and a
/// knock-back switches its collider off.
class DinosaurFoot : public engine::Behaviour {
 public:
  /// The owner.
  engine::Ref<Dinosaur> dinosaur;
  /// The camera shake (on the main camera).
  engine::Ref<PeriodicShake> shake;
  /// The foot's own collider.
  engine::Ref<engine::Collider> Collider;
  /// Buildings, cars and props.
  int defaultLayer = 0;
  /// Dinosaur bodies.
  int rexBodyLayer = 0;
  /// Crowds, meat and minions.
  int humanLayer = 0;
  /// Obstacles.
  int obLayer = 0;

  /// Pieces thrown into the air move to this layer, which feet ignore.
  static constexpr int ThrownLayer = 9;
  /// How hard an equal rival and the dinosaur bounce apart, per physics step.
  static constexpr float BounceStep = 0.25f;
  /// How hard an obstacle pushes the dinosaur back.
  static constexpr float PushBackStep = 0.575f;
  /// How hard a building that holds pushes the dinosaur back.
  static constexpr float StructureStep = 0.75f;

  /// True for the names of cars.
  static bool IsCarName(std::string_view name);
  /// The damage one kick of a dinosaur of that level does to a building.
  static float KickDamage(int level, bool isPlayer);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool Reacts(const engine::GameObject& other) const;
  void Crush(HumanGroup& crowd);
  void Trample(Dinosaur& other);
  void Bounce(Dinosaur& other, const engine::Vector3& contact);
  void PushBack(engine::GameObject& obstacle);
  void HitStructure(engine::GameObject& structure, engine::Collider& collider, const engine::Vector3& contact);
  void Destruct(engine::GameObject& contacted, engine::Collider& collider);
  // The kicked piece and what is stacked on it, into pieces_.
  void GatherPieces(engine::GameObject& contacted, engine::Collider& collider);
  void BreakCar(engine::GameObject& car);
  void BreakBuildingPiece(engine::GameObject& piece);
  void AfterBreak(const engine::GameObject& contacted, bool buildingBroken);
  static void CountLandmark(ProgressManager& progress, const std::string& name);
  bool OwnerIsPlayer() const;
  engine::Vector3 Flat(const engine::Vector3& from, const engine::Vector3& to) const;
  // Kept between kicks so that breaking a stack allocates no list.
  std::vector<engine::RaycastHit> stackHits_;
  std::vector<engine::Ref<engine::Collider>> pieces_;
};
