#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace engine {
class Texture;
}
class Dinosaur;
class EnemyIconViewer;

/// Knows every dinosaur of the match: names and turns them at the start,
/// colours their rings by skin, recolours the level labels after each
/// level-up so each shows how it compares with the player, and hands the
/// crown to the leader.
class DinosaurManager : public AutoCreateSingletonComponent<DinosaurManager> {
 public:
  static constexpr engine::Color WhiteBottomColor = engine::Color::FromBytes(222, 222, 222, 255);
  static constexpr engine::Color RedUpColor = engine::Color::FromBytes(255, 168, 168, 255);
  static constexpr engine::Color GreenUpColor = engine::Color::FromBytes(238, 255, 189, 255);

  /// Skin body textures and the ring colour of each, index for index.
  std::vector<std::shared_ptr<engine::Texture>> dinoTextures;
  std::vector<engine::Color> dinoColors;
  /// The off-screen markers.
  engine::Ref<EnemyIconViewer> enemyIconViewer;
  /// The crown object.
  engine::Ref<engine::Transform> crown;
  /// The roster, in creation order; the dead stay in it.
  std::vector<engine::Ref<Dinosaur>> Dinosaurs;

  /// The player's dinosaur, or null while none is marked.
  Dinosaur* Player();
  /// The ring colour of a body texture; white when it is not in the table.
  engine::Color GetCircleColor(const engine::Texture* texture) const;
  /// Labels and crown after from levelled up.
  void UpdateLevel(Dinosaur& from);

  void Awake() override;
  void Start() override;

 private:
  void ColorLabel(Dinosaur& bot, const Dinosaur& player) const;
  bool LeadsEveryone(const Dinosaur& from) const;
  engine::Ref<Dinosaur> player;
};
