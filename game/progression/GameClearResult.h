#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

/// The results table of the end panel: the six best eaters in order with the
/// player's row highlighted, a shower of stars from the player's score to the
/// coin counter, and the coin counter counting from the old balance to the new.
class GameClearResult : public engine::Behaviour {
 public:
  /// The highlight of the player's row.
  static const engine::Color PlayerRowColor;
  /// Rows shown.
  static constexpr int RowCount = 6;

  // Set when the panel is built.
  /// One name label per row, top first; each label's parent carries the row's background.
  std::vector<engine::Ref<engine::Text>> playerNames;
  /// One score label per row, same order.
  std::vector<engine::Ref<engine::Text>> scores;
  /// Where the stars fly to.
  engine::Ref<engine::Transform> starDestination;
  /// Builds one star under the given parent.
  std::function<engine::GameObject*(engine::Transform&)> starPrefab;
  /// The coin counter.
  engine::Ref<engine::Text> currentGold;

  /// Fills the table and sends the stars; writes the player's place among
  /// the six into the match statistics (0 when not among them).
  void Init();
  /// The player's place among every dinosaur of the roster (1 = most eaten),
  /// 0 before Init.
  int PlayerPlace() const { return playerPlace; }

  void Start() override;

 private:
  static engine::Sequence CountUpCoin(engine::Ref<GameClearResult> self, int64_t from, int64_t to);
  static engine::Sequence MoveStarEffect(engine::Ref<GameClearResult> self,
                                         engine::Ref<engine::Transform> from,
                                         engine::Ref<engine::Transform> to);
  void SendStars(engine::Transform& from);

  int playerPlace = 0;
};
