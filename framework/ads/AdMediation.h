#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "framework/ads/AdMediationEvent.h"
#include "framework/ads/AdMediationType.h"
#include "framework/ads/AdPosition.h"
#include "framework/ads/AdReward.h"
#include "platform/RuntimePlatform.h"

namespace Orvane {
class SettingsReader;
}

namespace Orvane::Ads {

class AdManager;

/// One ad network's ad units for one platform, and the bridge between the
/// ad manager and that network: the manager's calls become network calls,
/// the network's callbacks become these events. Callbacks may come on the
/// network's thread: the flags are atomic and change before the event is
/// raised, so a handler already sees the new state.
class AdMediation {
 public:
  using OnLoadedHandler = AdMediationEvent<std::string>;
  using OnShownHandler = AdMediationEvent<std::string>;
  using OnClickedHandler = AdMediationEvent<std::string>;
  using OnHiddenHandler = AdMediationEvent<std::string>;
  using OnFailedHandler = AdMediationEvent<std::string, std::string>;
  using OnReceivedRewaredHandler = AdMediationEvent<std::string, AdReward>;

  AdMediation(AdMediationType type, platform::RuntimePlatform platform) : Type(type), Platform(platform) {}
  virtual ~AdMediation() = default;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  /// Network family and platform of these ids.
  AdMediationType Type;
  platform::RuntimePlatform Platform;
  /// The three ad unit ids.
  std::string BannerId;
  std::string InterstitialId;
  std::string RewardedVideoId;

  bool IsBannerLoaded() const { return isBannerLoaded; }
  bool IsBannerShown() const { return isBannerShown; }
  bool IsInterstitialLoaded() const { return isInterstitialLoaded; }
  bool IsInterstitialShown() const { return isInterstitialShown; }
  bool IsRewardedAdLoaded() const { return isRewardedAdLoaded; }
  bool IsRewardedAdShown() const { return isRewardedAdShown; }

  OnLoadedHandler OnBannerLoaded;
  OnClickedHandler OnBannerClicked;
  OnFailedHandler OnBannerFailed;
  OnLoadedHandler OnInterstitialLoaded;
  OnShownHandler OnInterstitialShown;
  OnClickedHandler OnInterstitialClicked;
  OnHiddenHandler OnInterstitialHidden;
  OnFailedHandler OnInterstitialFalied;
  OnLoadedHandler OnRewardedAdLoaded;
  OnShownHandler OnRewardedAdShown;
  OnClickedHandler OnRewardedAdClicked;
  OnHiddenHandler OnRewardedAdHidden;
  OnReceivedRewaredHandler OnRewardedAdReceivedReward;
  OnFailedHandler OnRewardedAdFalied;

  /// "SDK [B:<banner>, I:<interstitial>, R:<rewarded>]".
  virtual std::string ToString() const;
  /// Starts the network. The base does nothing (an adapter without a network).
  virtual void InitSdk() {}
  virtual void InitBanner() {}
  /// Loads a banner at a position.
  virtual void LoadBanner(AdPosition /*position*/) {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void DestroyBanner() {}
  /// True when the banner wants the manager's cover behind it.
  virtual bool ShouldShowBannerBackground() { return false; }
  virtual void InitInterstitial() {}
  virtual void LoadInterstitial() {}
  virtual void ShowInterstitial() {}
  virtual void InitRewardedAd() {}
  virtual void LoadRewardedAd() {}
  virtual void ShowRewardedAd() {}

  void EmitBannerLoadedEvent(const std::string& id);
  void EmitBannerClickedEvent(const std::string& id);
  /// Destroys a banner that had loaded, clears both banner flags, then raises the event.
  void EmitBannerFailedEvent(const std::string& id, const std::string& error);
  void EmitInterstitialLoadedEvent(const std::string& id);
  void EmitInterstitialShownEvent(const std::string& id);
  void EmitInterstitialClickedEvent(const std::string& id);
  void EmitInterstitialHiddenEvent(const std::string& id);
  void EmitInterstitialFailedEvent(const std::string& id, const std::string& error);
  void EmitRewardedAdLoadedEvent(const std::string& id);
  void EmitRewardedAdShownEvent(const std::string& id);
  void EmitRewardedAdClickedEvent(const std::string& id);
  void EmitRewardedAdHiddenEvent(const std::string& id);
  void EmitRewardedAdReceivedRewardEvent(const std::string& id, const AdReward& reward);
  void EmitRewardedAdFailedEvent(const std::string& id, const std::string& error);

  /// Trims white space from both ends of the three ids.
  void Trim();
  /// False when the manager uses a format whose id is empty.
  bool IsValid(const AdManager& manager) const;
  /// A new adapter of the class the type names, with the same type,
  /// platform and ids; null (and an error) for an unknown type.
  virtual std::unique_ptr<AdMediation> Clone() const;
  /// Reads the ids (and, when given, type and platform) from a configuration asset.
  void ReadSettings(SettingsReader& reader);

 protected:
  void SetBannerFlags(bool loaded, bool shown) {
    isBannerLoaded = loaded;
    isBannerShown = shown;
  }
  void SetBannerShown(bool shown) { isBannerShown = shown; }
  void SetBannerLoaded(bool loaded) { isBannerLoaded = loaded; }
  /// Copies type, platform and ids into another adapter.
  void CopyTo(AdMediation& other) const;

 private:
  std::atomic<bool> isBannerLoaded{false};
  std::atomic<bool> isBannerShown{false};
  std::atomic<bool> isInterstitialLoaded{false};
  std::atomic<bool> isInterstitialShown{false};
  std::atomic<bool> isRewardedAdLoaded{false};
  std::atomic<bool> isRewardedAdShown{false};
};

}  // namespace Orvane::Ads
