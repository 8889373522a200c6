#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/SettingsObject.h"
#include "framework/user/SkinData.h"
#include "framework/user/SkinGroup.h"

namespace Orvane {

/// The skin catalogue and the player's choice: which skin each part wears
/// and which were worn, remembered in the enciphered preference entry
/// "SkinDataKey". Availability comes from the achievements.
class SkinManager : public SettingsObject<SkinManager> {
 public:
  /// The preference entry of the record.
  static constexpr const char* SkinDataKey = "SkinDataKey";

  /// The catalogue (asset member "skinGroups").
  std::vector<std::shared_ptr<SkinGroup>> skinGroups;
  /// Raised with the skin a selection put on.
  engine::Event<const std::shared_ptr<Skin>&> onChangeSkin;
  /// The stored record.
  SkinData data;

  /// Reads the catalogue from the configuration asset.
  void ReadSettings(SettingsReader& reader);
  /// Once: makes sure the achievements are current, sets the catalogue's
  /// defaults and applies the stored choice.
  void Init() override;

  /// A copy of the group list.
  std::vector<std::shared_ptr<SkinGroup>> GetSkinGroups() const { return skinGroups; }
  /// Replaces the catalogue and sets its defaults again.
  void SetSkinGroups(std::vector<std::shared_ptr<SkinGroup>> groups);
  /// The first group of that part, or null.
  std::shared_ptr<SkinGroup> GetSkinGroup(const std::string& part) const;
  /// The first selected skin over all groups in order, or null.
  std::shared_ptr<Skin> CurrentSelectingSkin() const;
  /// The group's selected skin, else its default; null for an unknown part.
  std::shared_ptr<Skin> GetSelectedSkin(const std::string& part) const;
  /// True when any group holds a new skin.
  bool ContainsNew() const;
  /// Puts an available skin on for its group and stores the choice; false
  /// (nothing changed) for a missing or locked skin.
  bool SelectSkin(const std::shared_ptr<Skin>& skin);
  /// The skins tied to that achievement.
  std::vector<std::shared_ptr<Skin>> GetSkinsWithAchievement(const AchievementBase* achievement) const;

  /// Applies the stored choice to the catalogue.
  void LoadData();
  /// Writes the choice and commits the preference store.
  void SaveData();
  /// Deletes the stored choice (the catalogue in memory stays as it is).
  void ResetData();

  /// How the catalogue's asset names become the game's assets; looks every
  /// skin up again when set after the catalogue was read.
  static void SetObjectSource(Skin::ObjectSource source);

 private:
  void InitCatalogue();
  std::shared_ptr<Skin> FindByFullName(const std::string& fullName) const;
  static Skin::ObjectSource& Source();
};

}  // namespace Orvane
