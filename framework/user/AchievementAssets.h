#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/user/AchievementBase.h"

namespace Orvane {

/// The achievement objects of the design data, one shared object per name
/// for the whole process, read from assets/Achievements/Achievements.json.
/// The achievement set, the skins and the egg list all point at these same
/// objects, so an unlock seen by one is seen by all.
class AchievementAssets {
 public:
  /// The asset's resources path.
  static constexpr const char* ResourcesPath = "Achievements/Achievements";

  /// The object of that name; null (with one error) for a name the data lacks.
  static std::shared_ptr<AchievementBase> Find(const std::string& name);
  /// The asset name of an object, or the empty text.
  static std::string NameOf(const AchievementBase* achievement);
  /// Puts an object under a name (tests and tools build their own sets).
  static void Register(const std::string& name, std::shared_ptr<AchievementBase> achievement);
  /// Drops every object, so the next Find reads the asset again.
  static void ResetForTests();

 private:
  static std::map<std::string, std::shared_ptr<AchievementBase>>& Table();
  static void LoadOnce();
};

}  // namespace Orvane
