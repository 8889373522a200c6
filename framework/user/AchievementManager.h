#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "framework/core/SettingsObject.h"
#include "framework/user/Achievement.h"
#include "framework/user/PayCoinAchievement.h"

namespace Orvane {

/// The achievement set: decides which goals are complete, remembers the
/// unlocked ones in the enciphered preference entry "AchievementDataKey",
/// reports each unlock to analytics and announces new unlocks to listeners.
class AchievementManager : public SettingsObject<AchievementManager> {
 public:
  /// The stored record: the key of every unlocked achievement, in unlock order.
  struct AchievementData {
    std::vector<std::string> UnlockedAchievementKeys;
    /// {"UnlockedAchievementKeys":[...]}.
    friend void to_json(nlohmann::ordered_json& json, const AchievementData& data);
    /// Absent member: keeps the list.
    friend void from_json(const nlohmann::ordered_json& json, AchievementData& data);
  };
  /// A list of measured goals, as checks return and announce them.
  using AchievementList = std::vector<std::shared_ptr<Achievement>>;

  /// The preference entry of the record.
  static constexpr const char* AchievementDataKey = "AchievementDataKey";

  /// The set, in checking and display order (asset member "achievements": asset names).
  std::vector<std::shared_ptr<AchievementBase>> achievements;
  /// Raised with the goals each check unlocked (also with none).
  engine::Event<const AchievementList&> OnAchievementUnlocked;
  /// The stored record.
  AchievementData data;

  /// Reads the set from the configuration asset.
  void ReadSettings(SettingsReader& reader);
  /// Once: hooks the checks into the user data, loads the record and checks
  /// the login and game goals.
  void Init() override;

  /// Login goals, then game goals.
  void CheckAllAchievements();
  /// Unlocks the login-day goals that are met.
  void CheckLoginAchievements();
  /// Unlocks the game goals that are met (counts, scores, every counter); returns them.
  AchievementList CheckGameAchievements();
  /// The locked measured goals of a type that the value meets, in set order.
  AchievementList FindCompletedAchievements(AchievementType type, int value, const std::string& key = "");
  /// Unlocks, stores, reports and announces the goals (also an empty list).
  void UnlockAchievement(const AchievementList& completed);
  /// Unlocks one entry by hand and stores it; no announcement, no analytics.
  void ManualUnlock(const std::shared_ptr<AchievementBase>& target);
  /// Unlocks the entries (outside the set, say) whose keys the record holds.
  void ManualInit(const std::vector<std::shared_ptr<AchievementBase>>& acs);
  /// Buys the first locked shop entry of that item; false when none or not affordable.
  bool TryPurchaseAchievement(const std::string& itemName);
  /// Buys a shop entry with its currency; false when missing or not affordable.
  bool TryPurchaseAchievement(const std::shared_ptr<PayCoinAchievement>& item);
  /// True for a missing entry; otherwise whether the record holds its key.
  bool IsUnlocked(AchievementBase* achievement) const;

  /// Locks the set, reads the record and unlocks the entries it names.
  void LoadData();
  /// Writes the record and commits the preference store.
  void SaveData();
  /// Deletes the record and locks the set.
  void ResetData();

  /// Drops the instance and unhooks the user-data checks. For tests.
  static void ResetForTests();

 private:
  void Append(AchievementList& into, AchievementList more) const;
  bool HasKey(const std::string& key) const;
  static void SendUnlock(const std::string& key);
};

}  // namespace Orvane
