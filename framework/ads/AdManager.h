#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/ads/AdMediation.h"
#include "framework/ads/AdMediationType.h"
#include "framework/ads/AdPosition.h"
#include "framework/ads/AdReward.h"
#include "framework/ads/ApplovinMaxAdMediation.h"
#include "framework/ads/MopubWaterfallAdMediation.h"
#include "framework/conditions/Condition.h"
#include "framework/analytics/EventKey.h"
#include "framework/core/SettingsObject.h"
#include "framework/user/SerialTimeSpan.h"
#include "platform/Clock.h"

namespace engine {
class GameObject;
}

namespace Orvane::Ads {

class BannerBackground;

/// The one door to advertising: a banner, interstitials between screens and
/// rewarded videos that pay when watched to the end. It picks the adapter
/// of the running platform, starts it once consent allows, and keeps one
/// interstitial and one rewarded video loaded (reloading after each show or
/// failed load, on the application-status object so scene loads do not stop
/// it). Every request passes the same gates and reports the first that fails
/// as an Error to the caller's failure callback. Adapter callbacks may come
/// from the network's thread; all real work moves to the main thread.
class AdManager : public SettingsObject<AdManager> {
 public:
  /// How a development build behaves.
  enum class AdMode { Demo = 0, SameAsRelease = 1 };
  /// Why a request failed.
  enum class Error {
    None = 0,
    NotAvailable = 1,
    NotDecidedConsent = 2,
    NotInternetReachable = 3,
    NotInitedYet = 4,
    FailedToLoad = 5,
    NotLoadedYet = 6,
    SkippedByUser = 7,
    SkippedByConditionToShow = 9,
  };
  using Action = std::function<void()>;
  using FailureAction = std::function<void(Error)>;
  /// A rewarded video's success: the reward (none in demo mode).
  using RewardAction = std::function<void(std::optional<AdReward>)>;

  /// An adapter of no network, chosen when no configured one matches (a
  /// desktop run of an unknown platform): every call does nothing, nothing loads.
  class UnexpectedAdMediaiton final : public AdMediation {
   public:
    UnexpectedAdMediaiton();
  };

  static constexpr const char* DefaultBannerAdKey = "default_banner";
  static constexpr const char* DefaultInterstitialAdKey = "default_interstitial";
  static constexpr const char* DefaultRewardBasedVideoAdKey = "default_reward";
  /// The mediation SDK key (a build setting; never logged).
  static std::string AppLovinSdkKey();
  /// The text of an error ("NotLoadedYet").
  static const char* ToString(Error error);

  AdManager();
  ~AdManager() override;

  // Design-time settings (the configuration asset; defaults are these).
  bool isAvailable = true;
  SerialTimeSpan intervalToRerequest = SerialTimeSpan::CreateFromTotalSeconds(0.1f);
  bool setsDefaultConditions = true;
  AdMediationType mediationType = AdMediationType::MopubWaterfall;
  std::unique_ptr<MopubWaterfallAdMediation> mopubAdIdsForAndroid;
  std::unique_ptr<MopubWaterfallAdMediation> mopubAdIdsForIos;
  std::unique_ptr<ApplovinMaxAdMediation> maxAdIdsForAndroid;
  std::unique_ptr<ApplovinMaxAdMediation> maxAdIdsForIos;
  bool usesBanner = true;
  bool showsBannerOnOpen = true;
  AdPosition bannerPosition = AdPosition::BottomCenter;
  /// Builds the cover behind a banner; the framework's own cover by default.
  std::function<engine::GameObject*()> bannerBackgroundPrefab;
  engine::Color bannerBackgroundColor = engine::Color::white();
  bool usesInterstitial = true;
  bool usesRewardBasedVideo = true;
  std::string admobAppIdForAndroid = "ca-app-pub-3940256099942544~3347511713";
  std::string admobAppIdForIos = "ca-app-pub-3940256099942544~1458002511";
  bool showsDebugLog = false;
  AdMode modeInDevelopmentBuild = AdMode::Demo;

  /// Reads the design-time settings from the configuration asset.
  void ReadSettings(SettingsReader& reader);

  void Init() override;
  /// Picks the adapter, wires its events and starts its SDK (once).
  void InitAdMediation();
  /// Starts the ad units: loads the interstitial and rewarded video, shows
  /// the banner when asked to. Main thread.
  void InitAdUnits();

  void ShowBanner(Action onSuccess = {}, FailureAction onFailure = {});
  void ShowBanner(AdPosition position, Action onSuccess = {}, FailureAction onFailure = {});
  void ShowBannerWithKey(const std::string& key, Action onSuccess = {}, FailureAction onFailure = {});
  void ShowBannerWithKey(const std::string& key, AdPosition position, Action onSuccess = {},
                         FailureAction onFailure = {});
  /// Hides the banner and its cover.
  void HideBanner();
  /// Destroys the banner and its cover.
  void DestroyBanner();
  bool IsBannerShown() const { return adMediation && adMediation->IsBannerShown(); }

  void ShowInterstitial(Action onSuccess = {}, FailureAction onFailure = {});
  void ShowInterstitialWithKey(const std::string& key, Action onSuccess = {}, FailureAction onFailure = {});
  /// The interstitial's gates alone, without showing.
  Error EnsureCanShowInterstitial() { return EnsureCanShowInterstitial(DefaultInterstitialAdKey); }
  Error EnsureCanShowInterstitial(const std::string& key);
  bool IsInterstitialLoaded() const { return adMediation && adMediation->IsInterstitialLoaded(); }

  void ShowRewardBasedVideo(RewardAction onSuccess = {}, FailureAction onFailure = {});
  void ShowRewardBasedVideoWithKey(const std::string& key, RewardAction onSuccess = {}, FailureAction onFailure = {});
  /// True in demo mode; else the adapter's rewarded video is loaded.
  bool IsRewardBasedVideoLoaded() const;

  /// True when no condition is stored for the key (or it is empty), else the condition's answer now.
  bool ShouldShowAd(const std::string& key) const;
  /// Stores a condition for a key; a null condition or an empty key is ignored.
  void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool isInternal = false);
  /// Now minus when the last interstitial closed (very long before the first).
  platform::TimeSpan GetTimeSpanFromLastInterstitial() const;
  /// Now minus when the last rewarded video paid out.
  platform::TimeSpan GetTimeSpanFromLastRewardSuccess() const;
  int GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial; }
  void SetMediationType(AdMediationType type) { mediationType = type; }
  /// The release adapter for the platform and mediation type exists and is valid.
  bool HasEnabledAdIDs(platform::RuntimePlatform platform) const;

  bool IsAvailable() const { return isAvailable; }
  AdMediationType MediationType() const { return mediationType; }
  bool UsesBanner() const { return usesBanner; }
  AdPosition BannerPosition() const { return bannerPosition; }
  engine::Color BannerBackgroundColor() const { return bannerBackgroundColor; }
  bool UsesInterstitial() const { return usesInterstitial; }
  bool UsesRewardBasedVideo() const { return usesRewardBasedVideo; }
  const std::string& AdmobAppIdForAndorid() const { return admobAppIdForAndroid; }
  const std::string& AdmobAppIdForIos() const { return admobAppIdForIos; }
  bool IsInitedAdMediation() const { return isInitedAdMediation; }
  bool IsInitedAdUnits() const { return isInitedAdUnits; }
  /// The cover behind the banner, made from its template on first use.
  BannerBackground* bannerBackground();
  /// The chosen adapter (null before InitAdMediation).
  AdMediation* CurrentAdMediation() const { return adMediation; }
  /// True in a development build whose mode is Demo.
  bool IsDemoMode() const;
  /// Interstitials that have closed since launch.
  int InterstitialsShown() const { return interstitialsShown; }

  // The adapter's events, as the manager handles them (any thread).
  void OnBannerLoaded(const std::string& id);
  void OnBannerFailed(const std::string& id, const std::string& error);
  void OnBannerClicked(const std::string& id);
  void OnInterstitialLoaded(const std::string& id);
  void OnInterstitialFailed(const std::string& id, const std::string& error);
  void OnInterstitialShown(const std::string& id);
  void OnInterstitialClicked(const std::string& id);
  void OnInterstitialHidden(const std::string& id);
  void OnRewardedAdLoaded(const std::string& id);
  void OnRewardedAdFailed(const std::string& id, const std::string& error);
  void OnRewardedAdShown(const std::string& id);
  void OnRewardedAdClicked(const std::string& id);
  void OnRewardedAdReceivedReward(const std::string& id, const AdReward& reward);
  void OnRewardedAdHidden(const std::string& id);

  /// The built-in ad-unit sets used in demo mode.
  const AdMediation& DemoAdIds(AdMediationType type, platform::RuntimePlatform platform) const;

 private:
  void SetAdMediation();
  void SubscribeAdMediation();
  void _ShowBanner(const std::string& key, AdPosition position, Action onSuccess, FailureAction onFailure);
  void _ShowInterstitial(const std::string& key, Action onSuccess, FailureAction onFailure);
  void _ShowRewardBasedVideo(const std::string& key, RewardAction onSuccess, FailureAction onFailure);
  bool IsConsentDecided() const;
  void RestartConsentFlow() const;
  void WatchOrientation();
  void ReloadLater(bool rewarded);
  void DebugLog(const std::string& line) const;
  /// Runs the work on the main thread at the next frame (from any thread).
  void OnMainThread(std::function<void()> work);
  void SendAdEvent(const Analytics::EventKey<std::string>& key, const std::string& adKey) const;

  static std::unique_ptr<ApplovinMaxAdMediation> MaxIds(platform::RuntimePlatform p, const char* tag);
  static std::unique_ptr<MopubWaterfallAdMediation> MopubIds(platform::RuntimePlatform p, const char* tag);

  // Built-in ad-unit sets.
  std::unique_ptr<MopubWaterfallAdMediation> DemoMopubAdIdsForAndroid;
  std::unique_ptr<MopubWaterfallAdMediation> DemoMopubAdIdsForIos;
  std::unique_ptr<ApplovinMaxAdMediation> TestMaxAdIdsForAndroid;
  std::unique_ptr<ApplovinMaxAdMediation> TestMaxAdIdsForIos;
  std::unique_ptr<UnexpectedAdMediaiton> UnexpectedAdIds;

  AdMediation* adMediation = nullptr;
  bool isInitedAdMediation = false;
  bool isInitedAdUnits = false;
  std::map<std::string, Conditions::ConditionPtr> conditionsToShow;
  std::optional<platform::DateTime> datetimeOnLastInterstitial;
  int totalGamesOnLastInterstitial = 0;
  std::optional<platform::DateTime> datetimeOnLastRewardSuccess;
  std::string bannerKey;
  std::string interstitialKey;
  std::string rewardKey;
  Action onSuccessBanner;
  FailureAction onFailureBanner;
  engine::Ref<BannerBackground> _bannerBackground;
  Action onSuccessInterstitial;
  bool isInterstitialClicked = false;
  RewardAction onSuccessRewardBasedVideo;
  FailureAction onFailureRewardBasedVideo;
  // Written on the network's thread (received reward), read by the hidden
  // handler queued after it on the main thread.
  std::mutex rewardMutex;
  std::optional<AdReward> reward;
  std::atomic<bool> isRewardBasedVideoClicked{false};
  bool watchingOrientation = false;
  int interstitialsShown = 0;
};

}  // namespace Orvane::Ads
