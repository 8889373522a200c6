#pragma once

#include <string>
#include <vector>

namespace platform {

/// How the sandbox ad network behaves: how long its loads take, how often
/// they fill, how long its ads run. Read from assets/Settings/SandboxAdNetwork.json;
/// an absent file or member keeps the default.
struct SandboxAdSettings {
  /// Seconds from InitializeSdk to OnSdkInitialized.
  double sdkInitSeconds = 0.3;
  /// Seconds a load takes before it fills or fails.
  double loadLatencySeconds = 1.0;
  /// Share of loads that fill (0 to 1).
  double fillRate = 0.9;
  /// Share of the failed loads that fail as network errors rather than "no fill".
  double networkErrorShare = 0.15;
  /// How long an interstitial runs, and after how long it may be skipped.
  double interstitialSeconds = 4.0;
  double interstitialSkipSeconds = 2.0;
  /// How long a rewarded video runs; it pays only when watched this long.
  double rewardedSeconds = 6.0;
  /// After how long a rewarded video offers its close button (closing then pays nothing).
  double rewardedCloseSeconds = 1.0;
  /// What a watched rewarded video pays.
  std::string rewardLabel = "coins";
  int rewardAmount = 1;
  /// Height of a banner in density-independent points.
  double bannerHeightPoints = 50.0;
  /// The consent dialog state reported with OnSdkInitialized (2: does not apply).
  int consentDialogState = 2;
  /// Names of the made-up advertisers the ads show.
  std::vector<std::string> advertisers{"Tiny Tanks", "Pixel Farm", "Sky Harbor", "Moon Bakery"};

  /// Reads the settings file; a missing file gives the defaults, a damaged
  /// one logs an error naming it and gives the defaults.
  static SandboxAdSettings Load(const std::string& path);
  /// The packaged file: <assets>/Settings/SandboxAdNetwork.json.
  static std::string DefaultPath();
};

}  // namespace platform
