#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/SettingsObject.h"
#include "framework/crosspromotion/CrossPromotionAdSettings.h"

namespace Orvane::CrossPromotion {

/// Hands out the studio's other apps to promote, in turn from a random
/// start, never this app itself; and knows the device facts the tracking
/// addresses carry (advertising id, platform).
class CrossPromotionAdManager : public SettingsObject<CrossPromotionAdManager> {
 public:
  /// The candidates, set at design time (the configuration asset).
  std::optional<CrossPromotionAdSettings> presetCrossPromotionAdSettings;
  /// The candidates without this app.
  std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings;
  /// The last promotion handed out.
  int currentCrossPromotionAdIndex = 0;

  void ReadSettings(SettingsReader& reader);
  /// Loads the list and the device facts, then asks for the advertising id.
  void Init() override;
  /// The candidates without this app, starting from a random index.
  void LoadData();
  void LoadPlatform();
  /// Asks the platform for the advertising id; kept only when tracking is allowed.
  void LoadAdID();
  void LoadDeviceInformation() {
    LoadPlatform();
    LoadAdID();
  }
  /// The next promotion in turn, wrapping round; none when the list is empty.
  const CrossPromotionAdSetting* GetNextAvailableCrossPromotionAdSetting();

  /// The device's advertising id; "" until known or when tracking is off.
  const std::string& AdvertisingId() const { return advertisingId; }
  /// "android", "ios", or "" elsewhere.
  const std::string& PlatformString() const { return platformString; }
  /// Where "{tracker}" in a promotion's addresses points ("" : the build's tracker). For tests and the command line.
  static void SetTrackerOverride(const std::string& url);
  /// The address with "{tracker}" replaced by the tracker in use.
  static std::string ExpandTracker(const std::string& address);
  /// "<address>?advertising_id=<id>&bundle_id=<bundle>&platform=<platform>", the values escaped.
  std::string WithParameters(const std::string& address) const;

 private:
  std::string advertisingId;
  std::string platformString;
};

}  // namespace Orvane::CrossPromotion
