/*
 * Turns the manager's ad requests into calls on the network service, and the service's callbacks
 * into this adapter's events. InitSdk subscribes the object as a listener and keeps the service
 * pointer; the destructor and OnNetworkGone end that link. Requests made before InitSdk go to
 * whichever service is current, but no callback reaches the adapter yet. Banner calls also keep
 * the inherited loaded and shown flags, while interstitial and rewarded calls store nothing here.
 */
#include "framework/ads/ApplovinMaxAdMediation.h"

#include "framework/ads/AdManager.h"
#include "platform/AdNetworkService.h"

namespace Orvane::Ads {
namespace {
// Prefix for load errors: code 204 gives "Failed:204".
std::string Failed(int code) { return "Failed:" + std::to_string(code); }
std::string FailedToPlay(int code) { return "FailedToPlay:" + std::to_string(code); }
}  // namespace

ApplovinMaxAdMediation::~ApplovinMaxAdMediation() {
  // network_ is null when InitSdk never ran or the service went away first; there is nothing to
  // unsubscribe from then.
  if (network_) network_->RemoveListener(this);
}

platform::AdNetworkService& ApplovinMaxAdMediation::Network() {
  return network_ ? *network_ : platform::AdNetworkService::Current();
}

void ApplovinMaxAdMediation::InitSdk() {
  // A repeated InitSdk adds no second subscription but sends the key and the start call again.
  // After OnNetworkGone has cleared the pointer, the next call subscribes to the service that is
  // current by then.
  if (!network_) {
    network_ = &platform::AdNetworkService::Current();
    network_->AddListener(this);
  }
  network_->SetSdkKey(AdManager::AppLovinSdkKey());
  network_->InitializeSdk();
}

void ApplovinMaxAdMediation::LoadBanner(AdPosition position) {
  const int value = static_cast<int>(position);
  // The cast relies on both enums numbering positions 0 to 6 alike; -1 or 7 becomes Centered.
  const auto sdkPosition = value >= 0 && value <= 6 ? static_cast<platform::AdScreenPosition>(value)
                                                    : platform::AdScreenPosition::Centered;
  Network().CreateBanner(BannerId, sdkPosition);
  // Drops the flag left by an earlier banner, so that ShowBanner does not mark the new one as
  // shown before it has loaded.
  SetBannerLoaded(false);
}

void ApplovinMaxAdMediation::ShowBanner() {
  Network().ShowBanner(BannerId);
  const engine::Color c = AdManager::Instance().BannerBackgroundColor();
  Network().SetBannerBackgroundColor(BannerId, c.r, c.g, c.b, c.a);
  // The SDK gets the show call either way; the shown flag waits for a loaded banner.
  if (IsBannerLoaded()) SetBannerShown(true);
}

void ApplovinMaxAdMediation::HideBanner() { Network().HideBanner(BannerId); }

void ApplovinMaxAdMediation::DestroyBanner() {
  if (!IsBannerLoaded()) return;
  Network().DestroyBanner(BannerId);
  SetBannerFlags(false, false);
}

void ApplovinMaxAdMediation::LoadInterstitial() { Network().LoadInterstitial(InterstitialId); }
void ApplovinMaxAdMediation::ShowInterstitial() { Network().ShowInterstitial(InterstitialId); }
void ApplovinMaxAdMediation::LoadRewardedAd() { Network().LoadRewardedAd(RewardedVideoId); }
void ApplovinMaxAdMediation::ShowRewardedAd() { Network().ShowRewardedAd(RewardedVideoId); }

std::unique_ptr<AdMediation> ApplovinMaxAdMediation::Clone() const {
  // The copy starts with its own null network_, so it hears no callbacks until its own InitSdk
  // runs.
  auto copy = std::make_unique<ApplovinMaxAdMediation>(Platform);
  CopyTo(*copy);
  copy->Type = AdMediationType::ApplovinMax;
  return copy;
}

void ApplovinMaxAdMediation::OnBannerLoaded(const std::string& u) { EmitBannerLoadedEvent(u); }
void ApplovinMaxAdMediation::OnBannerLoadFailed(const std::string& u, int c) { EmitBannerFailedEvent(u, Failed(c)); }
void ApplovinMaxAdMediation::OnBannerClicked(const std::string& u) { EmitBannerClickedEvent(u); }
void ApplovinMaxAdMediation::OnInterstitialLoaded(const std::string& u) { EmitInterstitialLoadedEvent(u); }
void ApplovinMaxAdMediation::OnInterstitialLoadFailed(const std::string& u, int c) {
  EmitInterstitialFailedEvent(u, Failed(c));
}
void ApplovinMaxAdMediation::OnInterstitialDisplayed(const std::string& u) { EmitInterstitialShownEvent(u); }
// Load and display failures share one event; only the text prefix tells them apart.
void ApplovinMaxAdMediation::OnInterstitialDisplayFailed(const std::string& u, int c) {
  EmitInterstitialFailedEvent(u, FailedToPlay(c));
}
void ApplovinMaxAdMediation::OnInterstitialClicked(const std::string& u) { EmitInterstitialClickedEvent(u); }
void ApplovinMaxAdMediation::OnInterstitialHidden(const std::string& u) { EmitInterstitialHiddenEvent(u); }
void ApplovinMaxAdMediation::OnRewardedAdLoaded(const std::string& u) { EmitRewardedAdLoadedEvent(u); }
void ApplovinMaxAdMediation::OnRewardedAdLoadFailed(const std::string& u, int c) {
  EmitRewardedAdFailedEvent(u, Failed(c));
}
void ApplovinMaxAdMediation::OnRewardedAdDisplayed(const std::string& u) { EmitRewardedAdShownEvent(u); }
void ApplovinMaxAdMediation::OnRewardedAdDisplayFailed(const std::string& u, int c) {
  EmitRewardedAdFailedEvent(u, FailedToPlay(c));
}
void ApplovinMaxAdMediation::OnRewardedAdClicked(const std::string& u) { EmitRewardedAdClickedEvent(u); }
void ApplovinMaxAdMediation::OnRewardedAdReceivedReward(const std::string& u, const std::string& label, int amount) {
  // A float holds whole numbers exactly up to 16777216; larger rewards may be rounded.
  EmitRewardedAdReceivedRewardEvent(u, AdReward(label, static_cast<float>(amount)));
}
void ApplovinMaxAdMediation::OnRewardedAdHidden(const std::string& u) { EmitRewardedAdHiddenEvent(u); }

}  // namespace Orvane::Ads
