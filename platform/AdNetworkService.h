#pragma once

#include <string>

namespace platform {

class AdNetworkListener;

/// Where a banner sits on the screen (the same numbers as the framework's positions).
enum class AdScreenPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5,
                              BottomRight = 6 };

/// Error codes the network reports when a load or a display fails.
struct AdNetworkError {
  static constexpr int Unspecified = -1;
  static constexpr int NoFill = 204;
  static constexpr int NetworkError = -1000;
  static constexpr int NetworkTimeout = -1001;
  static constexpr int NoNetwork = -1009;
  static constexpr int AdAlreadyShowing = -23;
  static constexpr int AdNotReady = -24;
  static constexpr int SdkNotInitialized = -4205;
  static constexpr int InvalidAdUnit = -5603;
};

/// The ad mediation SDK as the framework calls it: banners, interstitials
/// and rewarded videos by ad unit id. Calls come from the main thread and
/// return at once; results arrive later through the listeners, on the
/// network's thread.
class AdNetworkService {
 public:
  virtual ~AdNetworkService() = default;

  /// Adds a listener to every callback; safe from any thread. The caller
  /// keeps it alive until RemoveListener has returned.
  virtual void AddListener(AdNetworkListener* listener) = 0;
  /// Removes a listener; when this returns, no callback to it is running or will start.
  virtual void RemoveListener(AdNetworkListener* listener) = 0;

  /// The account key; needed before InitializeSdk.
  virtual void SetSdkKey(const std::string& key) = 0;
  /// Starts the SDK; OnSdkInitialized follows.
  virtual void InitializeSdk() = 0;
  /// Whether the user consented to personalised ads.
  virtual void SetHasUserConsent(bool consented) = 0;

  /// Creates (and loads) a banner at a position; OnBannerLoaded or OnBannerLoadFailed follows.
  virtual void CreateBanner(const std::string& unit, AdScreenPosition position) = 0;
  /// Puts a loaded banner on screen.
  virtual void ShowBanner(const std::string& unit) = 0;
  /// Takes the banner off screen; it stays loaded.
  virtual void HideBanner(const std::string& unit) = 0;
  /// Removes the banner.
  virtual void DestroyBanner(const std::string& unit) = 0;
  /// The colour behind the banner's content, RGBA 0..1.
  virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;

  /// Loads an interstitial; OnInterstitialLoaded or OnInterstitialLoadFailed follows.
  virtual void LoadInterstitial(const std::string& unit) = 0;
  /// Shows the loaded interstitial; displayed, clicks and hidden follow, or a display failure.
  virtual void ShowInterstitial(const std::string& unit) = 0;
  /// Loads a rewarded video.
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  /// Shows the loaded rewarded video; the reward comes only when it is watched to the end.
  virtual void ShowRewardedAd(const std::string& unit) = 0;

  /// The service in use: the sandbox network unless a test or the app installed another.
  static AdNetworkService& Current();
  /// Installs a service (null restores the default). The caller keeps it alive.
  static void SetCurrent(AdNetworkService* service);
};

}  // namespace platform
