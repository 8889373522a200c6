#pragma once

namespace engine {
class Transform;
}
class GameClearResult;
class LevelManager;
class RankManager;
class RankUpDialog;

/// Builds the screens of progression between matches: the upgrade panel, the
/// rank badge with its gauge, the rank-up strip and the results table, and
/// points the managers at them.
class ProgressionScreensBuilder {
 public:
  /// The three upgrade buttons and the coin balance, inside the upgrade screen.
  static void BuildUpgradePanel(engine::Transform& levelUpScreen, LevelManager& levels);
  /// The rank badge, name and gauge along the top of a screen; a new rank's
  /// strip goes under rankUpParent (its place on the end panel).
  static void BuildRank(engine::Transform& screen, engine::Transform& rankUpParent, RankManager& rank);
  /// The strip that shows a new rank on the end panel, hidden, under the parent.
  static RankUpDialog* BuildRankUpStrip(engine::Transform& parent);
  /// The table of the six best eaters and the coin counter, on the end panel.
  static GameClearResult* BuildResults(engine::Transform& finishScreen);
};
