#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/user/Achievement.h"
#include "framework/user/ExtensionValue.h"
#include "game/match/AutoCreateSingletonComponent.h"

class AchievementViewer;
class UnlockSkinDialog;

/// The match's progress towards achievements: feeds the named counters,
/// collects the goals the match unlocked (plus one challenge goal), shows
/// them after the match and tells the match what they pay. It also hatches
/// the egg skins.
class ProgressManager : public AutoCreateSingletonComponent<ProgressManager> {
 public:
  /// Makes the egg dialog under the given parent.
  using DialogTemplate = std::function<UnlockSkinDialog*(engine::Transform& parent)>;

  /// The results list.
  engine::Ref<AchievementViewer> viewer;
  /// The achievements that stand for the egg skins.
  std::vector<std::shared_ptr<Orvane::AchievementBase>> RewardAchievements;
  /// The egg dialog's template.
  DialogTemplate unlockSkinDialog;
  /// Where the egg dialog is made (the skin screen).
  engine::Ref<engine::Transform> dialogParent;
  /// Goals announced as unlocked since this scene started (then the challenge goal).
  std::vector<std::shared_ptr<Orvane::Achievement>> unlocked;

  // The counters the match feeds; each adds to a named user-data value.
  void BeatDino() { RegisterParameter("BeatDino", 1); }
  void EatPeople(int count) { RegisterParameter("EatPeople", count); }
  void EatRainbowPeople() { RegisterParameter(kEatRainbowPeople, 1); }
  void EatMeat() { RegisterParameter("EatMeat", 1); }
  void BreakBuliding() { RegisterParameter("BreakBuliding", 1); }
  void BreakSkyscraper() { RegisterParameter("BreakSkyscraper", 1); }
  void BreakTower() { RegisterParameter("BreakTower", 1); }
  void BreakWaterTower() { RegisterParameter("BreakWaterTower", 1); }
  void BreakStadium() { RegisterParameter("BreakStadium", 1); }
  void BreakCar() { RegisterParameter("BreakCar", 1); }
  void MaxPlayerLevel(int level) { RegisterParameter("MaxLevel", level); }

  /// Names longer than a short string holds, made once rather than at every count.
  static const std::string kEatRainbowPeople;

  /// Adds to a named value in memory; the value is stored (and the goals
  /// checked) when the finished game is counted.
  void RegisterParameter(const std::string& key, int value);
  /// Every named value of the user data.
  std::map<std::string, Orvane::ExtensionValue> data() const;
  /// The coins of the unlocked goals collected (each occurrence counts).
  int EarnedGold() const;
  /// True when something was collected.
  bool ExistUnlock() const { return !unlocked.empty(); }
  /// Adds the challenge goal, then shows the distinct goals (or completes at once).
  void ShowGameResult(std::function<void()> onComplete);
  /// The first locked challenge goal (stadium, water tower, skyscraper, tower), alone.
  std::vector<std::shared_ptr<Orvane::Achievement>> GetChallengingAchivements() const;
  /// The goals this match unlocked (the challenge goal only once it is).
  std::vector<std::shared_ptr<Orvane::Achievement>> UnlockedThisMatch() const;

  /// Hatches a random locked egg skin, then shows the egg dialog.
  void UnlockRandomSkin(std::function<void()> onFinish);
  /// Number of egg skins.
  int GetAllSkinCount() const { return static_cast<int>(RewardAchievements.size()); }
  /// Number of egg skins still locked.
  int GetRemainSkinCount() const;
  /// Hatches every egg skin at once, without dialog or analytics.
  void ForceUnlockAllSkins();
  /// Locks every egg skin again.
  void ResetData();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Orvane::AchievementBase> HatchRandom();
  void Hatch(const std::shared_ptr<Orvane::AchievementBase>& egg);
  engine::EventHandle unlockHandle;
};
