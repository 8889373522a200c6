/*
 * Finds goals the user record now meets, unlocks them and keeps their keys in an encrypted
 * preference entry. A check collects the locked goals that are met, then hands them to
 * UnlockAchievement, which updates record, flags, analytics and listeners before saving. Unlock
 * state lives twice, as keys in data and as flags on the shared objects, and LoadData rebuilds the
 * flags from the keys. The set must be read before Init, or there is nothing to unlock.
 */
#include "framework/user/AchievementManager.h"

#include <algorithm>

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/RecordJson.h"
#include "framework/user/AchievementAssets.h"
#include "framework/user/UserDataManager.h"

namespace Orvane {
namespace {
using Prefs = IOUtility::EncryptedPrefs;
}  // namespace

void to_json(nlohmann::ordered_json& json, const AchievementManager::AchievementData& data) {
  json = nlohmann::ordered_json::object();
  json["UnlockedAchievementKeys"] = data.UnlockedAchievementKeys;
}

void from_json(const nlohmann::ordered_json& json, AchievementManager::AchievementData& data) {
  RecordJson::Member(json, "UnlockedAchievementKeys", data.UnlockedAchievementKeys);
}

void AchievementManager::ReadSettings(SettingsReader& reader) {
  std::vector<std::string> names;
  reader.Field("achievements", names);
  achievements.clear();
  for (const auto& name : names) {
    // Unknown names are dropped here, and the order of the rest is kept.
    if (auto a = AchievementAssets::Find(name)) achievements.push_back(std::move(a));
  }
}

void AchievementManager::Init() {
  if (IsInitialized()) return;
  // Raised first, so a nested Init call from the steps below returns at once.
  SetIsInitialized(true);
  UserDataManager::SetAchievementChecks([] { Instance().CheckLoginAchievements(); },
                                        [] { Instance().CheckGameAchievements(); });
  // Must come before the checks: they skip unlocked goals, and without the stored flags old
  // unlocks would be recorded and announced again.
  LoadData();
  CheckLoginAchievements();
  CheckGameAchievements();
}

void AchievementManager::ResetForTests() {
  // The hooks call Instance(), so they are removed before the instance is dropped.
  UserDataManager::SetAchievementChecks(nullptr, nullptr);
  ResetInstanceForTests();
}

void AchievementManager::CheckAllAchievements() {
  CheckLoginAchievements();
  CheckGameAchievements();
}

// The second list is taken by value, so its pointers can be moved instead of copied.
void AchievementManager::Append(AchievementList& into, AchievementList more) const {
  into.insert(into.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

void AchievementManager::CheckLoginAchievements() {
  const UserDataManager& user = UserDataManager::Instance();
  AchievementList completed = FindCompletedAchievements(AchievementType::TotalLoginDays, user.GetTotalLoginDays());
  // Both lists are joined first, which gives one announcement and one save for the whole check.
  Append(completed, FindCompletedAchievements(AchievementType::ContinuousLoginDays, user.GetContinuousLoginDays()));
  UnlockAchievement(completed);
}

AchievementManager::AchievementList AchievementManager::CheckGameAchievements() {
  const UserDataManager& user = UserDataManager::Instance();
  AchievementList completed = FindCompletedAchievements(AchievementType::TotalGames, user.GetTotalGames());
  Append(completed, FindCompletedAchievements(AchievementType::BestScore, user.GetBestScore()));
  Append(completed, FindCompletedAchievements(AchievementType::TotalScore, user.GetTotalScore()));
  Append(completed, FindCompletedAchievements(AchievementType::TotalContinueTimes, user.GetTotalContinues()));
  // The counters in the order they were first registered.
  const UserData& record = user.Data();
  // The two lists are parallel but stored separately; with 3 names and 2 values just the first 2
  // counters are checked.
  const size_t n = std::min(record.ExtensionValueKeys.size(), record.ExtensionValues.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string& name = record.ExtensionValueKeys[i];
    Append(completed,
           FindCompletedAchievements(AchievementType::TotalExtensionParam, record.ExtensionValues[i].Total, name));
    Append(completed,
           FindCompletedAchievements(AchievementType::BestExtensionParam, record.ExtensionValues[i].Best, name));
  }
  // Left until the loop is over, because listeners run inside this call and could change the
  // record being walked.
  UnlockAchievement(completed);
  return completed;
}

AchievementManager::AchievementList AchievementManager::FindCompletedAchievements(AchievementType type, int value,
                                                                                  const std::string& key) {
  AchievementList found;
  for (const auto& entry : achievements) {
    // The cast gives null for an entry that is not a measured goal, and such entries are skipped.
    auto measured = std::dynamic_pointer_cast<Achievement>(entry);
    if (!measured || measured->IsUnlocked() || measured->Type() != type) continue;
    if (measured->IsCompleted(value, key)) found.push_back(std::move(measured));
  }
  return found;
}

void AchievementManager::SendUnlock(const std::string& key) {
  Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::UnlockAchievementKey(), key);
}

void AchievementManager::UnlockAchievement(const AchievementList& completed) {
  // Keys are appended without a search for duplicates; the checks pass locked goals, and each
  // entry must be non-null.
  for (const auto& entry : completed) data.UnlockedAchievementKeys.push_back(entry->GetKey());
  for (const auto& entry : completed) {
    entry->Unlock();
    SendUnlock(entry->GetKey(true));
  }
  // Listeners already see the new keys and flags, and changes they make to data are included in
  // the save below.
  if (!OnAchievementUnlocked.IsEmpty()) OnAchievementUnlocked.Invoke(completed);
  SaveData();
}

void AchievementManager::SaveData() { Prefs::SaveEncryptedObject(AchievementDataKey, data); }

void AchievementManager::LoadData() {
  // Locking first makes the record alone decide, even over an entry the design data marks as
  // unlocked.
  for (const auto& entry : achievements) {
    if (entry) entry->Lock();
  }
  auto stored = Prefs::LoadEncryptedObject<AchievementData>(AchievementDataKey);
  data = stored ? std::move(*stored) : AchievementData{};
  // There is no early exit, so entries sharing a key are all unlocked. Keys that match no entry
  // stay in data and survive the next save.
  for (const auto& key : data.UnlockedAchievementKeys) {
    for (const auto& entry : achievements) {
      if (entry && entry->GetKey() == key) entry->Unlock();
    }
  }
}

void AchievementManager::ManualUnlock(const std::shared_ptr<AchievementBase>& target) {
  if (!target) return;
  target->Unlock();
  // Storing the key is enough for an entry outside the set too; ManualInit can restore its flag
  // later.
  data.UnlockedAchievementKeys.push_back(target->GetKey());
  SaveData();
}

bool AchievementManager::HasKey(const std::string& key) const {
  const auto& keys = data.UnlockedAchievementKeys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void AchievementManager::ManualInit(const std::vector<std::shared_ptr<AchievementBase>>& acs) {
  for (const auto& entry : acs) {
    // Needs a loaded record. It adds unlocks but does not lock an entry whose key is absent.
    if (entry && HasKey(entry->GetKey())) entry->Unlock();
  }
}

bool AchievementManager::IsUnlocked(AchievementBase* achievement) const {
  // Asks the record and not the flag, so an entry unlocked just in memory counts as locked here.
  return !achievement || HasKey(achievement->GetKey());
}

bool AchievementManager::TryPurchaseAchievement(const std::string& itemName) {
  for (const auto& entry : achievements) {
    auto item = std::dynamic_pointer_cast<PayCoinAchievement>(entry);
    // The first match settles the outcome; if it cannot be afforded, later entries of the same
    // item are not tried.
    if (item && !item->IsUnlocked() && item->ItemName() == itemName) return TryPurchaseAchievement(item);
  }
  return false;
}

bool AchievementManager::TryPurchaseAchievement(const std::shared_ptr<PayCoinAchievement>& item) {
  if (!item) return false;
  UserDataManager& user = UserDataManager::Instance();
  auto coin = user.GetVirtualCoin(item->ParamName());
  // ParamName holds the currency and Value the price. Payment comes before the unlock, so a
  // refused payment leaves flag and record as they were. The flag is not tested here, so callers
  // pass a locked item.
  if (!coin || !user.SpendVirtualCoin(*coin, item->Value())) return false;
  item->Unlock();
  const std::string key = item->GetKey(true);
  data.UnlockedAchievementKeys.push_back(key);
  SendUnlock(key);
  SaveData();
  return true;
}

void AchievementManager::ResetData() {
  // The entry stays absent until the next save, since nothing is written here.
  Prefs::DeleteEncryptedKey(AchievementDataKey);
  data = AchievementData{};
  for (const auto& entry : achievements) {
    if (entry) entry->Lock();
  }
}

}  // namespace Orvane
