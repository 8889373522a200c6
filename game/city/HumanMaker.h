#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/city/PrebuiltPool.h"
#include "game/match/AutoCreateSingletonComponent.h"

class HumanGroup;
namespace engine {
class Collider;
}  // namespace engine
class ZakoDinosaur;

/// Fills the city with crowds around the player and keeps the supply going:
/// the first crowds (50), recycling eaten and lost ones to a free spot just
/// outside the view, one rare crowd in some matches and a minion every
/// eight to twelve seconds.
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
  /// The crowds of the stage being played: InitialCrowds times the stage
  /// table's crowd density.
  static int CrowdsThisStage();
  /// Seconds between two minions: a draw between these.
  static constexpr float ZakoIntervalMin = 8.0f;
  static constexpr float ZakoIntervalMax = 12.0f;
  /// Rare crowds built before play. Big broken buildings spill them, so the
  /// count varies: 1100 scripted matches on stages 1 and 2 used at most 9.
  /// A match that asks for more builds them as before.
  static int RarePoolSize;
  /// Minions built before play: one for every interval a whole match holds.
  static int ZakoPoolSize;

  void PopHuman();
  HumanGroup* InstantiateHuman(const engine::Vector3& position, const engine::Quaternion& rotation);
  engine::Vector3 GetNewHumanPosition();
  engine::Vector3 GetRandomViewportEdge();
  void ReleaseHuman(HumanGroup& crowd);
  /// Ordinary crowds burst out of a broken building at centre.
  void MakeHumans(const engine::Vector3& centre, int v);
  /// Rare crowds at a point; answers the first (null when none was made).
  HumanGroup* MakeRareHuman(const engine::Vector3& position, int num);
  /// Builds the rare crowds and minions a match will hand out, parked
  /// inactive; the start-up does it, a frame before the title.
  void FillPools();
  /// Rare crowds still parked.
  int RarePoolRemaining() const { return rarePool_.Remaining(); }
  /// Minions still parked.
  int ZakoPoolRemaining() const { return zakoPool_.Remaining(); }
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
  PrebuiltPool<HumanGroup> rarePool_;
  PrebuiltPool<ZakoDinosaur> zakoPool_;
};
