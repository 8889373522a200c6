#pragma once

#include <vector>

#include "framework/core/SettingsObject.h"
#include "game/match/StageRule.h"

/// The stages' rising difficulty, from the settings asset StageTable: one
/// row per stage where the play changes, from FirstTableStage on. The first
/// stages are the game's introduction and always play by the default rule;
/// a stage past the last row plays by the last row.
class StageTable : public Orvane::SettingsObject<StageTable> {
 public:
  /// The first stage the table speaks for.
  static constexpr int FirstTableStage = 3;
  /// The rows, in the asset's order.
  std::vector<StageRule> stages;

  /// The rule of a stage: the last row whose stage is at most it, or the
  /// default rule before FirstTableStage or when no row applies. Rows whose
  /// numbers are out of range (a reversed range, no rivals, more than the
  /// city holds) are set right, with a warning, as the asset is read.
  const StageRule& RuleFor(int stage) const;
  /// The rule of the stage being played (Game::CurrentLevel).
  static const StageRule& Current();
  /// Rivals the city can hold at most.
  static constexpr int MaxRivals = 14;

  void ReadSettings(Orvane::SettingsReader& reader);
  void Init() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }

 private:
  static StageRule Sane(StageRule rule);
  bool initialized = false;
};
