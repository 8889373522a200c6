#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class HpGauge;

/// Keeps the hit points of every building a dinosaur has kicked, shows a
/// fading hit-point gauge over the spot that was hit, and tells the kicker
/// when the building has fallen. A building's hit points follow from its
/// size. Entries are made at the first hit and kept for the whole match.
class BuildingManager : public AutoCreateSingletonComponent<BuildingManager> {
  // The maps below take their nodes from here: one block made with the
  // manager, so a first kick mid-match allocates nothing. Declared first, as
  // it must outlive the maps.
  static constexpr size_t kArenaBytes = 256 * 1024;
  std::unique_ptr<std::byte[]> arenaBytes_ = std::make_unique<std::byte[]>(kArenaBytes);
  std::pmr::monotonic_buffer_resource arena_{arenaBytes_.get(), kArenaBytes};
  std::pmr::unsynchronized_pool_resource nodes_{&arena_};

 public:
  /// Builds one gauge under a parent.
  using GaugeTemplate = std::function<HpGauge*(engine::Transform& parent)>;
  /// Gauges in the pool; a building hit while all are shown shows none.
  static constexpr int GaugeCount = 15;

  /// Parent of all gauges (a world-space canvas).
  engine::Ref<engine::Transform> worldCanvas;
  /// The gauge to copy.
  GaugeTemplate hpGaugePrefab;
  /// Free gauges.
  std::pmr::deque<engine::Ref<HpGauge>> inactiveGauges{&nodes_};
  // Keyed by the building's instance id, which is never reused in a run.
  /// The gauge each building shows now.
  std::pmr::map<uint64_t, engine::Ref<HpGauge>> gaugeMap{&nodes_};
  /// The gauge's remaining visibility: 1 at a hit, falling to 0.
  std::pmr::map<uint64_t, float> gaugeProgress{&nodes_};
  /// Full hit points.
  std::pmr::map<uint64_t, float> maxHp{&nodes_};
  /// Hit points left; below zero once over-kicked.
  std::pmr::map<uint64_t, float> remainHp{&nodes_};
  /// The building's human number, fixed at its first hit.
  std::pmr::map<uint64_t, int> humanNumberMap{&nodes_};

  /// Takes damage off a building; true once it has no hit points left.
  bool AddDamage(engine::GameObject& building, const engine::Vector3& hitPosition, float damage);
  /// How many crowds a fallen building holds.
  int GetHumanNum(engine::GameObject& building);
  /// The human number from the size of the building's own box colliders:
  /// 1 to 7, or 16 and more.
  static int GetHumanNumber(const engine::GameObject& building);
  /// Hit points for a human number.
  static int GetHp(int humanNumber);
  /// Shows a gauge over the hit and fades it out after the last hit.
  engine::Sequence UpdateHpGauge(engine::GameObject& building, engine::Vector3 hitPosition);

  void Awake() override;

 private:
  static engine::Sequence ShowGauge(engine::Ref<BuildingManager> self, engine::Ref<engine::GameObject> building,
                                    engine::Vector3 hitPosition);
  float Rate(uint64_t key) const;
  float GaugeScale() const;
};
