#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SettingsObject.h"
#include "framework/user/BestIs.h"
#include "framework/user/UserData.h"
#include "platform/Clock.h"

namespace Orvane {

/// The lasting facts about the player: games, login days, scores, named
/// counters and currency balances, in one record stored as the enciphered
/// preference entry "UserData". Every counting operation saves at once.
class UserDataManager : public SettingsObject<UserDataManager> {
 public:
  /// The preference entry of the record.
  static constexpr const char* UserDataKey = "UserData";

  /// Upper bounds of the score groups sent to analytics (sorted by Init).
  std::vector<int> scoreGroups{10, 20, 30, 40, 50};

  /// Reads scoreGroups from the configuration asset.
  void ReadSettings(SettingsReader& reader) { reader.Field("scoreGroups", scoreGroups); }
  /// Loads the record, sorts the score groups, and dates and saves a fresh record.
  void Init() override;
  /// Counts today's login; true when a new day was counted. Saves.
  bool Login();

  int GetTotalGames() const { return data.TotalGames; }
  /// Games counted since launch.
  int GetCurrentGames() const { return currentGames; }
  int GetTotalLoginDays() const { return data.TotalLoginDays; }
  int GetContinuousLoginDays() const { return data.ContinuousLoginDays; }
  int GetBestScore() const { return data.BestScore; }
  int GetTotalScore() const { return data.TotalScore; }
  int GetTotalContinues() const { return data.TotalContinues; }
  /// Now minus the first login.
  platform::TimeSpan GetTimeSpanFromInstall() const;
  /// Total of a named value, 0 when not registered.
  int GetTotalValue(const std::string& key) const { return data.GetTotal(key); }
  /// Best of a named value, 0 when not registered.
  int GetBestValue(const std::string& key) const { return data.GetBest(key); }
  /// The names of the named values.
  const std::vector<std::string>& ExtensionValueKeys() const { return data.ExtensionValueKeys; }
  /// Best of every named value, in name order of the list.
  std::vector<int> BestExtensionValue() const;
  /// Total of every named value, in name order of the list.
  std::vector<int> TotalExtensionValue() const;
  /// Every named value.
  std::map<std::string, ExtensionValue> AllExtensionValues() const { return data.KeyToValue(); }

  /// Counts games (throws std::invalid_argument for a negative delta); returns TotalGames.
  int IncrementGamePlayCount(int delta = 1);
  /// Counts continues (throws std::invalid_argument for a negative delta).
  void IncrementContinueCount(int delta = 1);
  /// Counts a finished game with its score; true when it is a new best.
  bool RegisterScore(int score, int continueCount);
  /// Puts a named value (not saved).
  void AddValue(const std::string& key, const ExtensionValue& val) { data.AddValue(key, val); }
  /// Adds to a named counter; true when param is a new best. Saves.
  bool RegisterParameter(const std::string& key, int param, BestIs bestIs = BestIs::Highest);
  /// The currency of that name, created on first request (not saved then).
  std::shared_ptr<VirtualCoin> GetVirtualCoin(const std::string& key);
  /// Earns and saves.
  void EarnVirtualCoin(VirtualCoin& coin, int value);
  /// Spends and saves; false (nothing saved) when the balance does not cover it.
  bool SpendVirtualCoin(VirtualCoin& coin, int value);

  /// Reads the record (a fresh one when there is none or it is unreadable).
  void LoadData();
  /// Writes the record and commits the preference store; false when the commit failed.
  bool SaveData();
  /// Deletes the stored record and starts a fresh one (stored by the next save).
  void ResetData();

  /// The score group name of a score: "0~10", ..., "51~".
  std::string ScoreGroupName(int score) const;
  /// The record.
  const UserData& Data() const { return data; }
  /// Room for n named values, so that adding them later allocates no list.
  void ReserveExtensionValues(size_t n) { data.Reserve(n); }

  /// Seam for the achievements: the achievement manager installs its login
  /// and game checks here; until then they do nothing.
  static void SetAchievementChecks(std::function<void()> checkLoginAchievements,
                                   std::function<void()> checkGameAchievements);

 private:
  void CheckLoginAchievements() const;
  void CheckGameAchievements() const;

  int currentGames = 0;
  UserData data;
};

}  // namespace Orvane
