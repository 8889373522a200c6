#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Gauge.h"
#include "game/match/AutoCreateSingletonComponent.h"

class RankUpDialog;

/// The player's lasting experience (every match adds the player's eat count)
/// and the named rank it earns, from Bronze I to Mythic: the rank icon and
/// gauge on the title screen, the count-up after a match, and the rank-up
/// strip on the end panel of a match that raised the rank.
class RankManager : public AutoCreateSingletonComponent<RankManager> {
 public:
  /// Number of ranks; the last has no next step.
  static constexpr int RankCount = 36;
  /// Experience needed for each rank step, in order.
  static const std::array<int, RankCount - 1> RequireExp;
  /// Running sums of RequireExp: the total at which each next rank begins.
  static const std::array<int, RankCount - 1> totalRequireExp;
  /// The rank families, five steps each, and the top rank.
  static const std::array<const char*, 8> RankNames;
  /// Ranks before and after the last experience gain in this process (-1 before any).
  static int prevRank;
  static int currentRank;

  // Set when the scene is built.
  /// One picture per rank.
  std::vector<std::shared_ptr<engine::Sprite>> rankSprites;
  /// Shows the rank's picture.
  engine::Ref<engine::Image> icon;
  /// The rank's name beside the picture (optional).
  engine::Ref<engine::Text> rankNameText;
  /// Progress within the current rank.
  engine::Ref<Orvane::UI::Gauge> gauge;
  /// Builds the rank-up strip under the given parent.
  std::function<RankUpDialog*(engine::Transform&)> rankUpDialogPrefab;
  /// Where the strip is placed (on the end panel).
  engine::Ref<engine::Transform> canvas;

  /// The experience shown (follows the count-up after a match).
  int TotalExp() const { return totalExp; }
  /// The experience stored, whatever the count-up shows.
  int SavedExp() const { return savedExp; }

  /// Loads the experience and fills the icon and gauge.
  void Init();
  /// Adds a match's experience, stores it, counts the gauge up and, when
  /// the rank rose, shows the new one on the end panel.
  void EarnExp(int earn);
  /// Shows the icon and gauge of TotalExp.
  void UpdateUI();
  /// Stores the total and the rank reached.
  void SaveExp(int exp);

  /// The rank of an experience total, 0 to 35.
  static int GetRankIndex(int exp);
  /// The family name of a rank ("Bronze" ... "Mythic").
  static std::string GetRankName(int rank);
  /// The step within the family, 1 to 5 (1 for the top rank).
  static int GetRankSubNumber(int rank);
  /// "Bronze I" ... "Legend V", "Mythic".
  static std::string GetRankString(int rank);
  /// 1 to 5 as Roman numerals; other numbers as decimals.
  static std::string ArabicToRoman(int n);
  /// The experience stored on this device (0 when none). Reads only.
  static int StoredExp();
  /// A stored number as an experience total (never below 0).
  static int ClampExp(int stored) { return stored < 0 ? 0 : stored; }

  /// The rank's picture, or null for a negative rank.
  std::shared_ptr<engine::Sprite> GetIcon(int rank) const;
  /// Where the rank of exp begins.
  static int GetPrevTotalExp(int exp);
  /// Where the next rank begins; for the top rank, where it began.
  static int GetNextTotalExp(int exp);
  /// Progress of TotalExp within its rank, 0 to 1.
  float GetRatio() const;

 private:
  static engine::Sequence CountUpExp(engine::Ref<RankManager> self, int from, int to);
  void ShowRankUp();

  int totalExp = 0;
  int savedExp = 0;
};
