#pragma once

#include <string>

namespace platform {
class PreferenceStore;
}

namespace Orvane {

/// What the player has collected, for the data command: the unlocked
/// achievements, and the skins owned and worn. It only reads the store it is
/// given and the catalogue's asset; a missing or damaged record counts as a
/// fresh one.
class CollectionSummary {
 public:
  /// {"achievements":[keys],"skins":{"owned":[full names],"selected":[full names]}}
  static std::string Json(const platform::PreferenceStore& prefs);
};

}  // namespace Orvane
