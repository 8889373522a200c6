#pragma once

#include <string>

namespace Orvane {
class SettingsReader;
}

namespace Orvane::CrossPromotion {

/// One promoted app of the studio: its title, its bundle id, its clip and
/// the tracking addresses of each phone platform.
struct CrossPromotionAdSetting {
  std::string AppTitleText;
  std::string AppIdentifier;
  /// The name of the promotion clip; also what analytics hear.
  std::string VideoClip;
  std::string IOSClickLink;
  std::string IOSImpressionLink;
  std::string AndroidClickLink;
  std::string AndroidImpressionLink;

  /// Reads the record from a configuration asset.
  void ReadSettings(SettingsReader& reader);
};

}  // namespace Orvane::CrossPromotion
