#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/user/AchievementBase.h"
#include "framework/user/SkinObject.h"

namespace Orvane {

class SettingsReader;

/// One entry of the skin catalogue. Every skin but its group's default is
/// tied to an achievement and is available once that is unlocked.
class Skin {
 public:
  /// Turns an asset name into the game's asset; null when the game has none.
  using ObjectSource = std::function<std::shared_ptr<const SkinObject>(const std::string& name)>;

  /// The achievement that unlocks the skin; none for a default skin.
  std::shared_ptr<AchievementBase> Achievement;
  /// What the player's dinosaur wears.
  std::shared_ptr<const SkinObject> Obj;
  /// The picture of the skin.
  std::shared_ptr<engine::Sprite> Thumbnail;
  /// The group's name, the asset's name ("NULL" without one) and "Part/Name".
  std::string Part, Name, FullName;
  /// Worn for its group.
  bool IsSelected = false;
  /// Worn at least once, so no longer new.
  bool IsUsed = false;

  /// Reads "Obj" (asset name) and "Achievement" (achievement asset name).
  void ReadSettings(SettingsReader& reader);
  /// Sets Part, Name and FullName.
  void SetFullName(const std::string& part);
  /// The text before the first "/" of a full name.
  static std::string GetPart(const std::string& name);
  /// The achievement's description, or the empty text.
  std::string GetAchievementText() const;
  /// True without an achievement.
  bool IsDefault() const { return !Achievement; }
  /// Default, or its achievement is unlocked.
  bool IsAvailable() const { return IsDefault() || Achievement->IsUnlocked(); }
  /// Available and never worn.
  bool IsNew() const { return IsAvailable() && !IsUsed; }
  /// Looks the asset up again through the source (null: a bare named asset).
  void ResolveObject(const ObjectSource& source);

 private:
  std::string objName;
};

}  // namespace Orvane
