#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace Orvane {
class VirtualCoin;
}

/// The three upgrade tracks (power, speed, growth): their stored levels, the
/// numbers the dinosaurs use in a match, the price of each next level, and
/// the upgrade panel on the title screen, including the one-per-scene offer
/// of a level for a rewarded video when the coins fall short.
class LevelManager : public AutoCreateSingletonComponent<LevelManager> {
 public:
  /// The highest level of each track.
  static constexpr int MaxPowerLevel = 9999;
  static constexpr int MaxSpeedLevel = 16;
  static constexpr int MaxGrowthLevel = 11;
  /// The price background of a track whose next level is paid by a video.
  static const engine::Color RewardButtonColor;

  /// The three tracks, in panel order.
  enum class Track { Power, Speed, Growth };

  // The panel, set when the scene is built.
  /// The coin balance.
  engine::Ref<engine::Text> havingCoinText;
  /// The three buy buttons.
  engine::Ref<engine::Button> powerButton, speedButton, growthButton;
  /// Price labels.
  engine::Ref<engine::Text> powerGoldText, speedGoldText, growthGoldText;
  /// Effect labels ("x1.25", "MAX").
  engine::Ref<engine::Text> powerRateText, speedRateText, growthRateText;
  /// The player's level-up progress bar of the match display.
  engine::Ref<engine::Image> levelupProgressGauge;
  /// Price icons: a coin, or the video picture when a video pays.
  engine::Ref<engine::Image> powerGoldImage, speedGoldImage, growthGoldImage;
  /// Backgrounds of the prices: black, or green when a video pays.
  engine::Ref<engine::Image> powerGoldBackgroundImage, speedGoldBackgroundImage, growthGoldBackgroundImage;
  /// The video picture and the coin picture of the price icons.
  std::shared_ptr<engine::Sprite> playMovieImage, coinImage;

  /// The next level of the track is paid by a rewarded video instead of coins.
  bool nextUsePowerReward = false;
  bool nextUseSpeedReward = false;
  bool nextUseGrowthReward = false;
  /// A video offer was already made in this scene.
  bool shownAnyReward = false;

  /// Kept levels, capped at each track's maximum.
  int PowerLevel();
  int SpeedLevel();
  int GrowthLevel();
  /// The level of one track.
  int Level(Track track);
  /// What the match reads: stomping power, running speeds, growth per level
  /// and the fixed scale step.
  float Power() { return PowerAt(PowerLevel()); }
  float PlayerSpeed() { return static_cast<float>(SpeedLevel()) * 0.045f + 0.5f; }
  float EnemySpeed() { return static_cast<float>(SpeedLevel()) * 0.025f + 0.4f; }
  float Scaling() const { return 0.5f; }
  float GrowthRate() { return GrowthRateAt(GrowthLevel()); }
  /// The numbers of a level, whoever holds it.
  static float PowerAt(int level) { return static_cast<float>(level) * 0.25f + 0.0f; }
  static float GrowthRateAt(int level) { return 1.05f - 0.05f * static_cast<float>(level); }
  // What the player buys is the player's own: rivals kick, run and grow as
  // at level 1 of each track, so an upgrade puts the player ahead of them.
  static float RivalPower() { return PowerAt(1); }
  static float RivalSpeed() { return 1.0f * 0.025f + 0.4f; }
  static float RivalGrowthRate() { return GrowthRateAt(1); }
  /// 1 when every track is at level 1, one more per level bought.
  int rank() { return PowerLevel() + SpeedLevel() + GrowthLevel() - 2; }
  /// Prices of the next level of each track.
  int PowerLevelUpGold() { return PowerLevel() * 200; }
  int SpeedLevelUpGold() { return SpeedLevel() * 200; }
  int GrowthLevelUpGold() { return GrowthLevel() * 300; }
  /// The match controller's coins, or null before it exists.
  std::shared_ptr<Orvane::VirtualCoin> coin() const;

  /// A stored level as the match reads it: missing reads as 1, and a value
  /// outside 1..max reads as the nearest end. Reads only; creates nothing.
  static int StoredLevel(Track track);
  /// A stored number as a level of the track (see StoredLevel).
  static int ClampLevel(Track track, int stored);
  /// The track's plain stored entry name.
  static const char* StoredKey(Track track);
  /// The track's highest level.
  static int MaxLevel(Track track);

  /// Hooks the panel to the coin balance and fills it for a new scene.
  void Init();
  /// Refreshes the panel: balance, prices, effects, which buttons take a tap.
  void SetVisibility();
  /// Button handlers: buy the next level with coins, or with a video when offered.
  void LevelUpPower() { LevelUp(Track::Power); }
  void LevelUpSpeed() { LevelUp(Track::Speed); }
  void LevelUpGrowth() { LevelUp(Track::Growth); }
  /// Fills the level-up progress bar.
  void SetLevelUpProgress(float rate);

 private:
  struct TrackView;
  TrackView View(Track track);
  int Price(Track track);
  int64_t Balance() const;
  void LevelUp(Track track);
  void LevelUpStep(Track track);
  void OfferVideoLater(Track track);
  void ShowTrack(Track track, int64_t balance);
  void StoreLevel(Track track, int level);
  std::optional<int>& Cache(Track track);

  std::optional<int> power;
  std::optional<int> speed;
  std::optional<int> growth;
};
