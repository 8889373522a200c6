#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/match/AutoCreateSingletonComponent.h"

class HumanGroup;
namespace engine {
class Collider;
}  // namespace engine
class ZakoDinosaur;

/// Fills the city with crowds around the player and keeps the supply going:
/// the first crowds (50), recycling eaten and lost ones to a free spot just
/// outside the view, and one rare crowd in some matches.
class HumanMaker : public AutoCreateSingletonComponent<HumanMaker> {
 public:
  /// Builds one crowd of a kind under a parent; the kinds are the templates.
  using CrowdTemplate = std::function<HumanGroup*(engine::Transform& parent)>;

  /// The ordinary crowd kinds.
  std::vector<CrowdTemplate> humanGroupPrehabs;
  /// The rare crowd.
  CrowdTemplate rareGroup;
  /// The minion dinosaur, made inactive at the top of the scene.
  std::function<ZakoDinosaur*()> zakoDinosaurPrefab;
  /// Every ordinary crowd made, in creation order.
  std::vector<engine::Ref<HumanGroup>> humans;
  int obLayer = 0;
  static constexpr engine::Vector3 OutOfAreaPos{-1000, -1000, -1000};
  /// Crowds made at the start of a match. Only benchmarks change it, to see
  /// how the frame's cost grows with the crowd.
  static int InitialCrowds;

  void PopHuman();
  HumanGroup* InstantiateHuman(const engine::Vector3& position, const engine::Quaternion& rotation);
  engine::Vector3 GetNewHumanPosition();
  engine::Vector3 GetRandomViewportEdge();
  void ReleaseHuman(HumanGroup& crowd);
  /// Ordinary crowds burst out of a broken building at centre.
  void MakeHumans(const engine::Vector3& centre, int v);
  /// Rare crowds at a point.
  std::vector<HumanGroup*> MakeRareHuman(const engine::Vector3& position, int num);
  /// The player levelled up: every ordinary crowd grows a little.
  void OnLevelUp();

  void Start() override;

 private:
  static engine::Sequence StartUp(engine::Ref<HumanMaker> self);
  static engine::Sequence CheckOutOfScreen(engine::Ref<HumanMaker> self);
  static engine::Sequence RandomPopRareHuman(engine::Ref<HumanMaker> self);
  static engine::Sequence PopZakoDinosaur(engine::Ref<HumanMaker> self);
  static engine::Sequence WaitForStart();
  engine::Vector3 PlayerPosition() const;
  int PlayerLevel() const;
  // What a spot check found; kept so that checking allocates nothing.
  std::vector<engine::Collider*> overlaps_;
};
