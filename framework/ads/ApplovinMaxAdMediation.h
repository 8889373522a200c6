#pragma once

#include "framework/ads/AdMediation.h"
#include "platform/AdNetworkListener.h"

namespace platform {
class AdNetworkService;
}

namespace Orvane::Ads {

/// Drives the mediation SDK (our sandbox network on the desktop): the
/// manager's calls become SDK calls with this adapter's unit ids, the SDK's
/// callbacks (global, for every unit) become the adapter's events, with the
/// network's integer error codes turned into "Failed:<code>" or
/// "FailedToPlay:<code>".
class ApplovinMaxAdMediation final : public AdMediation, private platform::AdNetworkListener {
 public:
  explicit ApplovinMaxAdMediation(platform::RuntimePlatform platform)
      : AdMediation(AdMediationType::ApplovinMax, platform) {}
  /// Stops hearing the SDK; no callback reaches this adapter afterwards.
  ~ApplovinMaxAdMediation() override;

  /// Subscribes to the SDK, hands it the key and starts it.
  void InitSdk() override;
  void InitBanner() override {}
  /// Creates the banner at the position (Centered for a value outside the list).
  void LoadBanner(AdPosition position) override;
  void ShowBanner() override;
  /// Hides the banner; it still counts as shown.
  void HideBanner() override;
  void DestroyBanner() override;
  void InitInterstitial() override {}
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void InitRewardedAd() override {}
  void LoadRewardedAd() override;
  void ShowRewardedAd() override;
  /// Always an ApplovinMaxAdMediation.
  std::unique_ptr<AdMediation> Clone() const override;

 private:
  platform::AdNetworkService& Network();
  void OnBannerLoaded(const std::string& unit) override;
  void OnBannerLoadFailed(const std::string& unit, int code) override;
  void OnBannerClicked(const std::string& unit) override;
  void OnInterstitialLoaded(const std::string& unit) override;
  void OnInterstitialLoadFailed(const std::string& unit, int code) override;
  void OnInterstitialDisplayed(const std::string& unit) override;
  void OnInterstitialDisplayFailed(const std::string& unit, int code) override;
  void OnInterstitialClicked(const std::string& unit) override;
  void OnInterstitialHidden(const std::string& unit) override;
  void OnRewardedAdLoaded(const std::string& unit) override;
  void OnRewardedAdLoadFailed(const std::string& unit, int code) override;
  void OnRewardedAdDisplayed(const std::string& unit) override;
  void OnRewardedAdDisplayFailed(const std::string& unit, int code) override;
  void OnRewardedAdClicked(const std::string& unit) override;
  void OnRewardedAdReceivedReward(const std::string& unit, const std::string& label, int amount) override;
  void OnRewardedAdHidden(const std::string& unit) override;
  void OnNetworkGone() override { network_ = nullptr; }

  platform::AdNetworkService* network_ = nullptr;  // the SDK this adapter subscribed to
};

}  // namespace Orvane::Ads
