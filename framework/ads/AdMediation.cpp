/*
 * Tracks what an ad adapter has loaded and on screen, and passes network callbacks on to
 * subscribers. Each Emit method runs its event's handlers on the calling thread before it returns.
 * The rest handles the configured ids: ReadSettings fills them, Trim cleans them, IsValid checks
 * them against the formats the manager uses, and Clone builds a separate adapter from them.
 */
#include "framework/ads/AdMediation.h"

#include "engine/core/Log.h"
#include "framework/ads/AdManager.h"
#include "framework/ads/ApplovinMaxAdMediation.h"
#include "framework/ads/MopubWaterfallAdMediation.h"
#include "framework/core/SettingsReader.h"

namespace Orvane::Ads {
namespace {

// Blank text has to return early, since substr would throw on npos. For " ab ", first is 1 and the
// last kept index is 2, so 2 characters remain.
std::string Trimmed(const std::string& s) {
  const char* space = " \t\r\n\f\v";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

std::string AdMediation::ToString() const {
  return "SDK [B:" + BannerId + ", I:" + InterstitialId + ", R:" + RewardedVideoId + "]";
}

void AdMediation::EmitBannerLoadedEvent(const std::string& id) {
  // A loaded banner counts as shown at once, so IsBannerShown turns true without a separate shown
  // event.
  SetBannerFlags(true, true);
  OnBannerLoaded.Invoke(id);
}

void AdMediation::EmitBannerClickedEvent(const std::string& id) { OnBannerClicked.Invoke(id); }

void AdMediation::EmitBannerFailedEvent(const std::string& id, const std::string& error) {
  // Destroy first: the destroy acts only on a banner that had loaded, and
  // with the flags already cleared it would never act at all.
  DestroyBanner();
  SetBannerFlags(false, false);
  OnBannerFailed.Invoke(id, error);
}

void AdMediation::EmitInterstitialLoadedEvent(const std::string& id) {
  isInterstitialLoaded = true;
  OnInterstitialLoaded.Invoke(id);
}

void AdMediation::EmitInterstitialShownEvent(const std::string& id) {
  isInterstitialShown = true;
  OnInterstitialShown.Invoke(id);
}

void AdMediation::EmitInterstitialClickedEvent(const std::string& id) { OnInterstitialClicked.Invoke(id); }

void AdMediation::EmitInterstitialHiddenEvent(const std::string& id) {
  // A closed interstitial is used up, so it no longer counts as loaded. Clearing after Invoke
  // could wipe the flag of a new load started by a handler.
  isInterstitialLoaded = false;
  isInterstitialShown = false;
  OnInterstitialHidden.Invoke(id);
}

void AdMediation::EmitInterstitialFailedEvent(const std::string& id, const std::string& error) {
  isInterstitialLoaded = false;
  isInterstitialShown = false;
  OnInterstitialFalied.Invoke(id, error);
}

void AdMediation::EmitRewardedAdLoadedEvent(const std::string& id) {
  isRewardedAdLoaded = true;
  OnRewardedAdLoaded.Invoke(id);
}

void AdMediation::EmitRewardedAdShownEvent(const std::string& id) {
  isRewardedAdShown = true;
  OnRewardedAdShown.Invoke(id);
}

void AdMediation::EmitRewardedAdClickedEvent(const std::string& id) { OnRewardedAdClicked.Invoke(id); }

void AdMediation::EmitRewardedAdHiddenEvent(const std::string& id) {
  isRewardedAdLoaded = false;
  isRewardedAdShown = false;
  OnRewardedAdHidden.Invoke(id);
}

// Changes no flag: the video still counts as loaded and shown until its hidden or failed event.
void AdMediation::EmitRewardedAdReceivedRewardEvent(const std::string& id, const AdReward& reward) {
  OnRewardedAdReceivedReward.Invoke(id, reward);
}

void AdMediation::EmitRewardedAdFailedEvent(const std::string& id, const std::string& error) {
  isRewardedAdLoaded = false;
  isRewardedAdShown = false;
  OnRewardedAdFalied.Invoke(id, error);
}

// Run this before IsValid, which tests only for emptiness: an id of blanks would pass there
// untrimmed.
void AdMediation::Trim() {
  BannerId = Trimmed(BannerId);
  InterstitialId = Trimmed(InterstitialId);
  RewardedVideoId = Trimmed(RewardedVideoId);
}

// With the banner off, an empty BannerId is accepted, while an empty InterstitialId still fails if
// interstitials are used.
bool AdMediation::IsValid(const AdManager& manager) const {
  if (manager.UsesBanner() && BannerId.empty()) return false;
  if (manager.UsesInterstitial() && InterstitialId.empty()) return false;
  if (manager.UsesRewardBasedVideo() && RewardedVideoId.empty()) return false;
  return true;
}

// Flags and event handlers stay behind, so a clone starts with nothing loaded and no subscribers.
void AdMediation::CopyTo(AdMediation& other) const {
  other.Type = Type;
  other.Platform = Platform;
  other.BannerId = BannerId;
  other.InterstitialId = InterstitialId;
  other.RewardedVideoId = RewardedVideoId;
}

std::unique_ptr<AdMediation> AdMediation::Clone() const {
  std::unique_ptr<AdMediation> copy;
  // The Type field picks the class, not the object's real class. The default case must return,
  // because copy is still null and CopyTo dereferences it.
  switch (Type) {
    case AdMediationType::ApplovinMax: copy = std::make_unique<ApplovinMaxAdMediation>(Platform); break;
    case AdMediationType::MopubWaterfall: copy = std::make_unique<MopubWaterfallAdMediation>(Platform); break;
    default: engine::Log::Error("Unsupported AdMediation Type"); return nullptr;
  }
  CopyTo(*copy);
  return copy;
}

void AdMediation::ReadSettings(SettingsReader& reader) {
  int type = static_cast<int>(Type);
  reader.Field("Type", type);
  Type = static_cast<AdMediationType>(type);
  std::string platformName;
  reader.Field("Platform", platformName);
  // An empty name keeps the platform given at construction.
  if (!platformName.empty()) Platform = platform::RuntimePlatformInfo::Parse(platformName);
  reader.Field("BannerId", BannerId);
  reader.Field("InterstitialId", InterstitialId);
  reader.Field("RewardedVideoId", RewardedVideoId);
}

}  // namespace Orvane::Ads
