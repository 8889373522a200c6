#pragma once

#include <nlohmann/json.hpp>

namespace Orvane {

/// What the player has collected, for "data show": the unlocked
/// achievements, and the skins owned and worn. Built from the deciphered
/// preference entries and the catalogue's asset; it writes nothing.
class CollectionSummary {
 public:
  /// {"achievements":[keys],"skins":{"owned":[full names],"selected":[full names]}}.
  /// A missing or damaged record counts as a fresh one.
  static nlohmann::ordered_json FromPrefs(const nlohmann::ordered_json& prefs);
};

}  // namespace Orvane
