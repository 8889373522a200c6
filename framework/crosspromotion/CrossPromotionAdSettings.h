#pragma once

#include <vector>

#include "framework/core/SettingsReader.h"
#include "framework/crosspromotion/CrossPromotionAdSetting.h"

namespace Orvane::CrossPromotion {

/// The list of apps the studio promotes.
struct CrossPromotionAdSettings {
  std::vector<CrossPromotionAdSetting> settings;
  /// Reads "settings" from a configuration asset.
  void ReadSettings(SettingsReader& reader) { reader.ObjectList("settings", settings); }
};

}  // namespace Orvane::CrossPromotion
