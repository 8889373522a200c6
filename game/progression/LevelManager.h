#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/match/AutoCreateSingletonComponent.h"

/// The three upgrade tracks (power, speed, growth): their stored levels and
/// the numbers the dinosaurs use in a match. The shop panel on the title
/// screen is driven from here as well.
class LevelManager : public AutoCreateSingletonComponent<LevelManager> {
 public:
  static constexpr int MaxPowerLevel = 9999;
  static constexpr int MaxSpeedLevel = 16;
  static constexpr int MaxGrowthLevel = 11;

  /// The player's level-up progress bar of the match display.
  engine::Ref<engine::Image> levelupProgressGauge;

  int PowerLevel();
  int SpeedLevel();
  int GrowthLevel();
  float Power() { return static_cast<float>(PowerLevel()) * 0.25f + 0.0f; }
  float PlayerSpeed() { return static_cast<float>(SpeedLevel()) * 0.045f + 0.5f; }
  float EnemySpeed() { return static_cast<float>(SpeedLevel()) * 0.025f + 0.4f; }
  float Scaling() const { return 0.5f; }
  float GrowthRate() { return 1.05f - 0.05f * static_cast<float>(GrowthLevel()); }
  int rank() { return PowerLevel() + SpeedLevel() + GrowthLevel() - 2; }

  /// Sets the match display up for a new scene.
  void Init();
  /// Fills the level-up progress bar.
  void SetLevelUpProgress(float rate);

 private:
  static int Read(std::optional<int>& cache, const char* key, int max);
  std::optional<int> power;
  std::optional<int> speed;
  std::optional<int> growth;
};
