#pragma once

#include <string>

namespace platform {

/// The ad network's callbacks. They come on the network's own thread, never
/// the game's: a listener does only thread-safe work (sets flags, queues work
/// for the main thread). Every callback carries the ad unit it is about.
/// The network's callbacks are global: a listener hears every unit.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  /// The SDK finished starting; its consent dialog state: 0 undetermined,
  /// 1 consent applies, 2 it does not apply.
  virtual void OnSdkInitialized(int /*consentDialogState*/) {}

  virtual void OnBannerLoaded(const std::string& /*unit*/) {}
  virtual void OnBannerLoadFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnBannerClicked(const std::string& /*unit*/) {}

  virtual void OnInterstitialLoaded(const std::string& /*unit*/) {}
  virtual void OnInterstitialLoadFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnInterstitialDisplayed(const std::string& /*unit*/) {}
  virtual void OnInterstitialDisplayFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnInterstitialClicked(const std::string& /*unit*/) {}
  virtual void OnInterstitialHidden(const std::string& /*unit*/) {}

  virtual void OnRewardedAdLoaded(const std::string& /*unit*/) {}
  virtual void OnRewardedAdLoadFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnRewardedAdDisplayed(const std::string& /*unit*/) {}
  virtual void OnRewardedAdDisplayFailed(const std::string& /*unit*/, int /*errorCode*/) {}
  virtual void OnRewardedAdClicked(const std::string& /*unit*/) {}
  /// The player watched to the end; the reward's label and amount.
  virtual void OnRewardedAdReceivedReward(const std::string& /*unit*/, const std::string& /*label*/, int /*amount*/) {}
  virtual void OnRewardedAdHidden(const std::string& /*unit*/) {}
  /// The network is going away (on the thread destroying it); do not call it again.
  virtual void OnNetworkGone() {}
};

}  // namespace platform
