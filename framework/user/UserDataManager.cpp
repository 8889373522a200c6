/*
 * Keeps one player record in memory and writes it whole to the enciphered preferences. The
 * counting methods share an order: change the record, save it, send analytics where there are any,
 * then run the installed achievement checks, so the checks see numbers that are already updated.
 * Init has to run before anything is counted, because loading replaces the whole record. Sums
 * saturate at the integer limit instead of wrapping round.
 */
#include "framework/user/UserDataManager.h"

#include "engine/math/Saturating.h"
#include <algorithm>
#include <stdexcept>

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/storage/EncryptedPrefs.h"

namespace Orvane {
namespace {
using Prefs = IOUtility::EncryptedPrefs;
using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

// Either function may be empty. The callers test for that first, since calling an empty
// std::function throws.
struct AchievementChecks {
  std::function<void()> login;
  std::function<void()> game;
};
// Built on first use, so the checks can be installed whatever the initialisation order of other
// units.
AchievementChecks& Checks() {
  static AchievementChecks checks;
  return checks;
}

void RequireNotNegative(int delta) {
  if (delta < 0) throw std::invalid_argument("Must greater than 0");
}
}  // namespace

void UserDataManager::SetAchievementChecks(std::function<void()> login, std::function<void()> game) {
  Checks() = {std::move(login), std::move(game)};
}

void UserDataManager::CheckLoginAchievements() const {
  if (Checks().login) Checks().login();
}

void UserDataManager::CheckGameAchievements() const {
  if (Checks().game) Checks().game();
}

void UserDataManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  LoadData();
  // ScoreGroupName takes the first bound that fits, which is the right group only when the bounds
  // ascend.
  std::sort(scoreGroups.begin(), scoreGroups.end());
  // An unreadable stored date also comes back as the minimum date, so such a record is dated anew,
  // just like a fresh one.
  if (data.FirstLoginDate() == platform::LocalDateTime::MinValue()) {
    data.SetFirstLoginDate(platform::LocalDateTime::Now());
    SaveData();
  }
}

void UserDataManager::LoadData() {
  auto stored = Prefs::LoadEncryptedObject<UserData>(UserDataKey);
  data = stored ? std::move(*stored) : UserData();
}

bool UserDataManager::SaveData() {
  Prefs::SetEncryptedObject(UserDataKey, data);
  // A failed save is reported by the store (logged, and the run told through
  // StorageHealth); the record stays in memory, so play goes on.
  return Prefs::Save();
}

void UserDataManager::ResetData() {
  Prefs::DeleteEncryptedKey(UserDataKey);
  // Coins handed out earlier by GetVirtualCoin live on through their shared_ptr but no longer
  // belong to the record, so later saves leave them out. currentGames is not reset.
  data = UserData();
}

bool UserDataManager::Login() {
  const platform::LocalDateTime now = platform::LocalDateTime::Now();
  const int64_t days = now.DaysSince(data.LastLoginDate());
  const bool counted = days > 0;
  if (counted) {
    data.TotalLoginDays = engine::SaturatingAdd(data.TotalLoginDays, 1);
    // A gap of 1 day turns a streak of 4 into 5, while a gap of 3 restarts it at 1. A gap of 0 or
    // less never gets here and leaves both counters alone.
    data.ContinuousLoginDays = days == 1 ? engine::SaturatingAdd(data.ContinuousLoginDays, 1) : 1;
  }
  data.SetLastLoginDate(now);
  SaveData();
  CheckLoginAchievements();
  return counted;
}

platform::TimeSpan UserDataManager::GetTimeSpanFromInstall() const {
  return platform::LocalDateTime::Now() - data.FirstLoginDate();
}

std::vector<int> UserDataManager::BestExtensionValue() const {
  std::vector<int> values;
  for (const auto& v : data.ExtensionValues) values.push_back(v.Best);
  return values;
}

std::vector<int> UserDataManager::TotalExtensionValue() const {
  std::vector<int> values;
  for (const auto& v : data.ExtensionValues) values.push_back(v.Total);
  return values;
}

int UserDataManager::IncrementGamePlayCount(int delta) {
  // Checked before anything changes, so a throw leaves the record untouched.
  RequireNotNegative(delta);
  if (delta == 0) return data.TotalGames;
  currentGames = engine::SaturatingAdd(currentGames, delta);
  data.TotalGames = engine::SaturatingAdd(data.TotalGames, delta);
  SaveData();
  CheckGameAchievements();
  return data.TotalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
  RequireNotNegative(delta);
  if (delta == 0) return;
  data.TotalContinues = engine::SaturatingAdd(data.TotalContinues, delta);
  SaveData();
  CheckGameAchievements();
}

bool UserDataManager::RegisterScore(int score, int continueCount) {
  currentGames = engine::SaturatingAdd(currentGames, 1);
  data.TotalGames = engine::SaturatingAdd(data.TotalGames, 1);
  // Decided before BestScore is overwritten, because the event and the return value need the
  // answer later. Equalling the best does not count, nor does a first score of 0.
  const bool best = data.BestScore < score;
  if (best) data.BestScore = score;
  data.TotalScore = engine::SaturatingAdd(data.TotalScore, score);
  if (continueCount >= 1) data.TotalContinues = engine::SaturatingAdd(data.TotalContinues, continueCount);
  else continueCount = 0;
  SaveData();
  auto& analytics = AnalyticsManager::Instance();
  analytics.SendEvent(DefaultEventKeys::PostScoreKey(), score, ScoreGroupName(score), continueCount);
  if (best) analytics.SendEvent(DefaultEventKeys::PostBestScoreKey(), score);
  CheckGameAchievements();
  return best;
}

bool UserDataManager::RegisterParameter(const std::string& key, int param, BestIs bestIs) {
  // Stays true for a new name: its first value is the best in either direction.
  bool best = true;
  if (ExtensionValue* value = data.Find(key)) {
    value->Total = engine::SaturatingAdd(value->Total, param);
    // With a best of 30 and BestIs::Lowest, 25 becomes the new best while the total still grows by
    // 25. An equal value is not a best in either direction.
    best = bestIs == BestIs::Highest ? value->Best < param : param < value->Best;
    if (best) value->Best = param;
  } else {
    data.AddValue(key, ExtensionValue{param, param});
  }
  SaveData();
  auto& analytics = AnalyticsManager::Instance();
  analytics.SendEvent(DefaultEventKeys::CreateExtKey(key), param);
  if (best) analytics.SendEvent(DefaultEventKeys::CreateExtBestKey(key), param);
  CheckGameAchievements();
  return best;
}

std::shared_ptr<VirtualCoin> UserDataManager::GetVirtualCoin(const std::string& key) {
  for (const auto& coin : data.VirtualCoins) {
    // Entries without a coin are skipped. The returned pointer shares the coin with the record, so
    // changes made through it go out with the next save.
    if (coin && coin->Key() == key) return coin;
  }
  data.VirtualCoins.push_back(std::make_shared<VirtualCoin>(key));
  return data.VirtualCoins.back();
}

// The coin should come from GetVirtualCoin, since the save writes the record's own coins and no
// others.
void UserDataManager::EarnVirtualCoin(VirtualCoin& coin, int value) {
  coin.EarnVirtualCoin(value);
  SaveData();
}

bool UserDataManager::SpendVirtualCoin(VirtualCoin& coin, int value) {
  if (!coin.SpendVirtualCoin(value)) return false;
  SaveData();
  return true;
}

// Bounds are inclusive: with 10 and 20, a score of 15 passes 10, lower becomes 11, and the name is
// "11~20". Negative scores fall into the first group, and an empty list gives "0~".
std::string UserDataManager::ScoreGroupName(int score) const {
  int lower = 0;
  for (const int bound : scoreGroups) {
    if (score <= bound) return std::to_string(lower) + "~" + std::to_string(bound);
    lower = bound + 1;
  }
  return std::to_string(lower) + "~";
}

}  // namespace Orvane
