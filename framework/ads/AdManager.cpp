/*
 * Shows banner, interstitial and rewarded ads through one mediation adapter, chosen by platform,
 * type and demo mode. Init registers the show conditions; InitAdUnits then picks and starts the
 * adapter, if that has not happened yet, and requests the first ads. A show request passes
 * availability, consent, condition and set-up checks, then stores its key and callbacks. The
 * adapter's events come back through handlers that queue their work for the main thread, where the
 * stored callbacks are taken out and run, analytics are sent and the next full-screen ad is
 * requested after a wait.
 */
#include "framework/ads/AdManager.h"

#include "BuildSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/ads/BannerBackground.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/conditions/DefaultConditionFactory.h"
#include "framework/conditions/ShowConditionSettings.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/consent/ConsentManager.h"
#include "framework/core/MainThreadActionContainer.h"
#include "framework/core/SettingsReader.h"
#include "framework/user/UserDataManager.h"
#include "platform/LocalDateTime.h"
#include "platform/NetworkReachability.h"

namespace Orvane::Ads {

using Analytics::DefaultEventKeys;
using platform::RuntimePlatform;

// SetAdMediation falls back to this when no id set fits the running platform and type, so
// adMediation is not null afterwards.
AdManager::UnexpectedAdMediaiton::UnexpectedAdMediaiton()
    : AdMediation(AdMediationType::MopubWaterfall, RuntimePlatform::Unknown) {
  BannerId = InterstitialId = RewardedVideoId = "unexpected";
}

std::string AdManager::AppLovinSdkKey() { return build_settings::kAppLovinSdkKey; }

// The switch has no default, so a compiler can warn when a new Error is left out; the last return
// covers values outside the enum.
const char* AdManager::ToString(Error error) {
  switch (error) {
    case Error::None: return "None";
    case Error::NotAvailable: return "NotAvailable";
    case Error::NotDecidedConsent: return "NotDecidedConsent";
    case Error::NotInternetReachable: return "NotInternetReachable";
    case Error::NotInitedYet: return "NotInitedYet";
    case Error::FailedToLoad: return "FailedToLoad";
    case Error::NotLoadedYet: return "NotLoadedYet";
    case Error::SkippedByUser: return "SkippedByUser";
    case Error::SkippedByConditionToShow: return "SkippedByConditionToShow";
  }
  return "Unknown";
}

// A null tag leaves the ids as constructed, for ReadSettings to fill in. The tag "test-max-ios"
// gives "test-max-ios-banner", "test-max-ios-interstitial" and "test-max-ios-rewarded".
std::unique_ptr<ApplovinMaxAdMediation> AdManager::MaxIds(RuntimePlatform p, const char* tag) {
  auto ids = std::make_unique<ApplovinMaxAdMediation>(p);
  if (tag) {
    ids->BannerId = std::string(tag) + "-banner";
    ids->InterstitialId = std::string(tag) + "-interstitial";
    ids->RewardedVideoId = std::string(tag) + "-rewarded";
  }
  return ids;
}

std::unique_ptr<MopubWaterfallAdMediation> AdManager::MopubIds(RuntimePlatform p, const char* tag) {
  auto ids = std::make_unique<MopubWaterfallAdMediation>(p);
  if (tag) {
    ids->BannerId = std::string(tag) + "-banner";
    ids->InterstitialId = std::string(tag) + "-interstitial";
    ids->RewardedVideoId = std::string(tag) + "-rewarded";
  }
  return ids;
}

// Each id set is created here, even those without ids yet, because ReadSettings and the look-ups
// dereference them without a null check.
AdManager::AdManager()
    : mopubAdIdsForAndroid(MopubIds(RuntimePlatform::Android, nullptr)),
      mopubAdIdsForIos(MopubIds(RuntimePlatform::IPhonePlayer, nullptr)),
      maxAdIdsForAndroid(MaxIds(RuntimePlatform::Android, nullptr)),
      maxAdIdsForIos(MaxIds(RuntimePlatform::IPhonePlayer, nullptr)),
      bannerBackgroundPrefab(&BannerBackground::CreateDefault),
      DemoMopubAdIdsForAndroid(MopubIds(RuntimePlatform::Android, "demo-mopub-android")),
      DemoMopubAdIdsForIos(MopubIds(RuntimePlatform::IPhonePlayer, "demo-mopub-ios")),
      TestMaxAdIdsForAndroid(MaxIds(RuntimePlatform::Android, "test-max-android")),
      TestMaxAdIdsForIos(MaxIds(RuntimePlatform::IPhonePlayer, "test-max-ios")),
      UnexpectedAdIds(std::make_unique<UnexpectedAdMediaiton>()) {}

AdManager::~AdManager() {
  // The adapters go first: each stops hearing its network (waiting out a
  // callback in flight) before anything their handlers touch is gone.
  adMediation = nullptr;
  // adMediation may point into one of these sets, so it is cleared before they are destroyed. The
  // remaining sets go with the other members.
  for (auto* max : {&maxAdIdsForAndroid, &maxAdIdsForIos, &TestMaxAdIdsForAndroid, &TestMaxAdIdsForIos}) max->reset();
}

void AdManager::ReadSettings(SettingsReader& reader) {
  reader.Field("isAvailable", isAvailable);
  reader.Object("intervalToRerequest", intervalToRerequest);
  reader.Field("setsDefaultConditions", setsDefaultConditions);
  // Enums pass through an int that starts at the current value, so a field the reader leaves
  // untouched keeps its setting. The number is cast back without a range check, so the settings
  // must hold a declared value.
  int type = static_cast<int>(mediationType);
  reader.Field("mediationType", type);
  mediationType = static_cast<AdMediationType>(type);
  reader.Object("mopubAdIdsForAndroid", *mopubAdIdsForAndroid);
  reader.Object("mopubAdIdsForIos", *mopubAdIdsForIos);
  reader.Object("maxAdIdsForAndroid", *maxAdIdsForAndroid);
  reader.Object("maxAdIdsForIos", *maxAdIdsForIos);
  reader.Field("usesBanner", usesBanner);
  reader.Field("showsBannerOnOpen", showsBannerOnOpen);
  int position = static_cast<int>(bannerPosition);
  reader.Field("bannerPosition", position);
  bannerPosition = static_cast<AdPosition>(position);
  std::vector<float> color{bannerBackgroundColor.r, bannerBackgroundColor.g, bannerBackgroundColor.b,
                           bannerBackgroundColor.a};
  reader.Field("bannerBackgroundColor", color);
  // Only a list of exactly four numbers, in the order r, g, b, a, replaces the colour; any other
  // length keeps the present one.
  if (color.size() == 4) bannerBackgroundColor = engine::Color(color[0], color[1], color[2], color[3]);
  reader.Field("usesInterstitial", usesInterstitial);
  reader.Field("usesRewardBasedVideo", usesRewardBasedVideo);
  reader.Field("admobAppIdForAndroid", admobAppIdForAndroid);
  reader.Field("admobAppIdForIos", admobAppIdForIos);
  reader.Field("showsDebugLog", showsDebugLog);
  int mode = static_cast<int>(modeInDevelopmentBuild);
  reader.Field("modeInDevelopmentBuild", mode);
  modeInDevelopmentBuild = static_cast<AdMode>(mode);
}

// A release build is never in demo mode, whatever the setting says. Demo mode changes the ids
// SetAdMediation picks from and makes rewarded requests succeed without an ad.
bool AdManager::IsDemoMode() const {
  return engine::Application::isDevelopmentBuild() && modeInDevelopmentBuild == AdMode::Demo;
}

void AdManager::DebugLog(const std::string& line) const {
  if (showsDebugLog && engine::Application::isDevelopmentBuild()) engine::Log::Info(line);
}

// The queued work can run after the network's handler has returned, so it must capture what it
// needs by value and not hold on to the handler's reference parameters.
void AdManager::OnMainThread(std::function<void()> work) {
  if (!MainThreadActionContainer::TryAddActionOnUpdate(std::move(work))) {
    engine::Log::Warning("An ad callback arrived with no main-thread queue to take it; it is dropped");
  }
}

void AdManager::SendAdEvent(const Analytics::EventKey<std::string>& key, const std::string& adKey) const {
  Analytics::AnalyticsManager::Instance().SendEvent(key, adKey);
}

// A second call does nothing. The first lowers both set-up flags, so it has to come before
// InitAdMediation and InitAdUnits; called after them, it would let them run again and subscribe
// twice.
void AdManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  isInitedAdMediation = false;
  isInitedAdUnits = false;
  if (setsDefaultConditions) {
    SetConditionToShow(DefaultInterstitialAdKey,
                       Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds());
    // The designed conditions stand over the built-in ones, key by key; read
    // with the manager, so a test's asset folder is the one that counts.
    const auto designed = Conditions::ShowConditionSettings::Load();
    // SetConditionToShow ignores an empty key or a null condition, so such an entry leaves the
    // built-in condition in place.
    for (const auto& [key, condition] : designed->conditions) SetConditionToShow(key, condition);
  }
}

// Type and platform must both match. With no match the caller gets the fallback set, so the result
// can be used without a check; it lives as long as the manager.
const AdMediation& AdManager::DemoAdIds(AdMediationType type, RuntimePlatform platform) const {
  for (const AdMediation* m : {static_cast<const AdMediation*>(DemoMopubAdIdsForAndroid.get()),
                               static_cast<const AdMediation*>(DemoMopubAdIdsForIos.get()),
                               static_cast<const AdMediation*>(TestMaxAdIdsForAndroid.get()),
                               static_cast<const AdMediation*>(TestMaxAdIdsForIos.get())}) {
    if (m->Type == type && m->Platform == platform) return *m;
  }
  return *UnexpectedAdIds;
}

// The candidates come from either the demo sets or the configured ones, so the two are never mixed
// in one run of the search.
void AdManager::SetAdMediation() {
  const RuntimePlatform running = platform::RuntimePlatformInfo::Running();
  std::vector<AdMediation*> candidates;
  if (IsDemoMode()) {
    candidates = {DemoMopubAdIdsForAndroid.get(), DemoMopubAdIdsForIos.get(), TestMaxAdIdsForAndroid.get(),
                  TestMaxAdIdsForIos.get()};
  } else {
    candidates = {mopubAdIdsForAndroid.get(), mopubAdIdsForIos.get(), maxAdIdsForAndroid.get(),
                  maxAdIdsForIos.get()};
  }
  // The fallback is set before the search, so Trim below and later calls have an adapter even when
  // nothing matches.
  adMediation = UnexpectedAdIds.get();
  for (AdMediation* m : candidates) {
    if (m->Platform == running && m->Type == mediationType) {
      adMediation = m;
      break;
    }
  }
  adMediation->Trim();
}

// Handlers are added and not replaced, so running this twice on one adapter would deliver each
// event twice; isInitedAdMediation guards against that. They capture this, which is why the
// destructor silences the adapters first.
void AdManager::SubscribeAdMediation() {
  AdMediation& m = *adMediation;
  m.OnBannerLoaded.Add([this](const std::string& id) { OnBannerLoaded(id); });
  m.OnBannerClicked.Add([this](const std::string& id) { OnBannerClicked(id); });
  m.OnBannerFailed.Add([this](const std::string& id, const std::string& e) { OnBannerFailed(id, e); });
  m.OnInterstitialLoaded.Add([this](const std::string& id) { OnInterstitialLoaded(id); });
  m.OnInterstitialShown.Add([this](const std::string& id) { OnInterstitialShown(id); });
  m.OnInterstitialClicked.Add([this](const std::string& id) { OnInterstitialClicked(id); });
  m.OnInterstitialHidden.Add([this](const std::string& id) { OnInterstitialHidden(id); });
  m.OnInterstitialFalied.Add([this](const std::string& id, const std::string& e) { OnInterstitialFailed(id, e); });
  m.OnRewardedAdLoaded.Add([this](const std::string& id) { OnRewardedAdLoaded(id); });
  m.OnRewardedAdShown.Add([this](const std::string& id) { OnRewardedAdShown(id); });
  m.OnRewardedAdClicked.Add([this](const std::string& id) { OnRewardedAdClicked(id); });
  m.OnRewardedAdHidden.Add([this](const std::string& id) { OnRewardedAdHidden(id); });
  m.OnRewardedAdReceivedReward.Add(
      [this](const std::string& id, const AdReward& r) { OnRewardedAdReceivedReward(id, r); });
  m.OnRewardedAdFalied.Add([this](const std::string& id, const std::string& e) { OnRewardedAdFailed(id, e); });
}

void AdManager::InitAdMediation() {
  if (isInitedAdMediation) return;
  // The flag goes up before any work, so a call made while the SDK starts doesn't begin again.
  // Subscribing comes before InitSdk so that events raised during the start are heard.
  isInitedAdMediation = true;
  SetAdMediation();
  SubscribeAdMediation();
  adMediation->InitSdk();
}

// Runs once. It starts the mediation itself if InitAdMediation was not called earlier, then sets
// up each format in use before its first load.
void AdManager::InitAdUnits() {
  if (isInitedAdUnits) return;
  if (!adMediation) InitAdMediation();
  // The network's callbacks reach the game through this queue, so it must
  // exist before the first load, and outlive scene loads: a load that
  // finishes during a reload would otherwise find no queue and be lost.
  if (MainThreadActionContainer* container = MainThreadActionContainer::Instance()) container->KeepAcrossSceneLoads();
  if (usesBanner) adMediation->InitBanner();
  if (usesInterstitial) {
    adMediation->InitInterstitial();
    adMediation->LoadInterstitial();
  }
  if (usesRewardBasedVideo) {
    adMediation->InitRewardedAd();
    adMediation->LoadRewardedAd();
  }
  // This must be set before the banner is shown below, since _ShowBanner answers NotInitedYet
  // while it is false.
  isInitedAdUnits = true;
  if (usesBanner) {
    if (showsBannerOnOpen) ShowBannerWithKey(DefaultBannerAdKey, bannerPosition);
    if (ApplicationStatusDetector::IsOrientationRotatable()) WatchOrientation();
  }
}

// The flag is set only once a detector is found, so a call that comes too early can be repeated,
// while a second success can't add a second listener.
void AdManager::WatchOrientation() {
  if (watchingOrientation) return;
  ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
  if (!detector) return;
  watchingOrientation = true;
  detector->OnChangeOrientation.Add([this](engine::DeviceOrientation) {
    // A turn of the device requests the banner anew at its current position, but only if one is on
    // show, so a hidden banner doesn't come back.
    if (adMediation && adMediation->IsBannerShown()) {
      ShowBannerWithKey(DefaultBannerAdKey, bannerPosition, onSuccessBanner, onFailureBanner);
    }
  });
}

// ---- gates shared by the formats -------------------------------------------------------------

bool AdManager::IsConsentDecided() const { return Consent::ConsentManager::Instance().IsDecided(); }

void AdManager::RestartConsentFlow() const {
  Consent::ConsentManager::Instance().Init();  // ignored while a flow runs
}

// Ads are free to show unless a condition is registered under the key: an empty key, an unknown
// key and a null condition all pass.
bool AdManager::ShouldShowAd(const std::string& key) const {
  if (key.empty()) return true;
  auto it = conditionsToShow.find(key);
  if (it == conditionsToShow.end() || !it->second) return true;
  return it->second->IsSatisfied();
}

// A new condition replaces the one under the same key. Passing null does not remove a condition;
// the call is ignored.
void AdManager::SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool /*isInternal*/) {
  if (!condition || key.empty()) return;
  conditionsToShow[key] = std::move(condition);
}

// Before the first interstitial the span counts from the earliest date, which makes it huge, so a
// condition asking for a minimum gap doesn't hold the first ad back.
platform::TimeSpan AdManager::GetTimeSpanFromLastInterstitial() const {
  if (!datetimeOnLastInterstitial) return platform::LocalDateTime::Now() - platform::LocalDateTime::MinValue();
  return platform::Clock::Current().Now() - *datetimeOnLastInterstitial;
}

// Uses the same rule as GetTimeSpanFromLastInterstitial: with no reward yet, the span is huge
// rather than zero.
platform::TimeSpan AdManager::GetTimeSpanFromLastRewardSuccess() const {
  if (!datetimeOnLastRewardSuccess) return platform::LocalDateTime::Now() - platform::LocalDateTime::MinValue();
  return platform::Clock::Current().Now() - *datetimeOnLastRewardSuccess;
}

// Looks at the configured sets even in demo mode. The set matching the platform and the chosen
// type decides; with none the answer is false.
bool AdManager::HasEnabledAdIDs(RuntimePlatform p) const {
  for (const AdMediation* m : {static_cast<const AdMediation*>(mopubAdIdsForAndroid.get()),
                               static_cast<const AdMediation*>(mopubAdIdsForIos.get()),
                               static_cast<const AdMediation*>(maxAdIdsForAndroid.get()),
                               static_cast<const AdMediation*>(maxAdIdsForIos.get())}) {
    if (m->Platform == p && m->Type == mediationType) return m->IsValid(*this);
  }
  return false;
}

// Demo mode reports a video as ready because _ShowRewardBasedVideo then grants the request without
// one.
bool AdManager::IsRewardBasedVideoLoaded() const {
  if (IsDemoMode()) return true;
  return adMediation && adMediation->IsRewardedAdLoaded();
}

// Requests the next full-screen ad after intervalToRerequest. Failed loads come through here as
// well, so the wait also spaces out the retries.
void AdManager::ReloadLater(bool rewarded) {
  ApplicationStatusDetector* host = ApplicationStatusDetector::Instance();
  auto load = [this, rewarded] {
    // Checked when the load runs, not when it is scheduled, because the adapter may have been
    // cleared during the wait.
    if (!adMediation) return;
    if (rewarded) adMediation->LoadRewardedAd();
    else adMediation->LoadInterstitial();
  };
  // The delay needs a living component to run on; without one the load happens at once.
  if (!host) return load();
  ComponentExtensions::DoAfterSeconds(*host, intervalToRerequest.ToTotalSeconds(), load);
}

// ---- banner ----------------------------------------------------------------------------------

void AdManager::ShowBanner(Action s, FailureAction f) { _ShowBanner(DefaultBannerAdKey, bannerPosition, s, f); }
void AdManager::ShowBanner(AdPosition p, Action s, FailureAction f) { _ShowBanner(DefaultBannerAdKey, p, s, f); }
// Overloads without a position use bannerPosition, which _ShowBanner overwrites, so a position
// given once also serves later calls that name none.
void AdManager::ShowBannerWithKey(const std::string& k, Action s, FailureAction f) {
  _ShowBanner(k, bannerPosition, s, f);
}
void AdManager::ShowBannerWithKey(const std::string& k, AdPosition p, Action s, FailureAction f) {
  _ShowBanner(k, p, s, f);
}

void AdManager::_ShowBanner(const std::string& key, AdPosition position, Action onSuccess, FailureAction onFailure) {
  // Captures onFailure by reference, which is fine because it is called only before this method
  // returns; it must not be stored.
  auto fail = [&onFailure](Error e) {
    if (onFailure) onFailure(e);
  };
  if (!isAvailable || !usesBanner) return fail(Error::NotAvailable);
  if (!IsConsentDecided()) {
    // The caller hears the refusal before the consent flow restarts, and this request is not
    // repeated once consent is decided.
    fail(Error::NotDecidedConsent);
    return RestartConsentFlow();
  }
  if (!isInitedAdUnits) return fail(Error::NotInitedYet);
  if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
  // One key and one pair of callbacks are kept, so a request made before the last one finished
  // takes its place. OnBannerLoaded reads the key for analytics.
  bannerKey = key;
  // Runs later from OnBannerLoaded, so it checks the adapter again. The cover goes up before the
  // caller's own action runs.
  onSuccessBanner = [this, onSuccess] {
    if (adMediation && adMediation->ShouldShowBannerBackground()) {
      if (BannerBackground* cover = bannerBackground()) cover->Show(bannerBackgroundColor);
    }
    if (onSuccess) onSuccess();
  };
  onFailureBanner = onFailure;
  bannerPosition = position;
  // This only starts the load; OnBannerLoaded shows the banner. adMediation is set by now, since
  // isInitedAdUnits is raised after InitAdMediation.
  adMediation->LoadBanner(position);
}

void AdManager::HideBanner() {
  if (BannerBackground* cover = bannerBackground()) cover->Hide();
  if (adMediation) adMediation->HideBanner();
}

void AdManager::DestroyBanner() {
  if (BannerBackground* cover = bannerBackground()) engine::Object::Destroy(&cover->gameObject());
  // With the reference cleared, bannerBackground() builds a new cover the next time one is needed.
  _bannerBackground = nullptr;
  if (adMediation) adMediation->DestroyBanner();
}

// Builds the cover on first use and keeps it. The result is null when there is no prefab function,
// or when it makes nothing or an object without the component, so callers check it.
BannerBackground* AdManager::bannerBackground() {
  if (!_bannerBackground && bannerBackgroundPrefab) {
    if (engine::GameObject* made = bannerBackgroundPrefab()) _bannerBackground = made->GetComponent<BannerBackground>();
  }
  return _bannerBackground.Get();
}

void AdManager::OnBannerLoaded(const std::string& id) {
  DebugLog("OnBannerLoaded: " + id);
  OnMainThread([this] {
    if (adMediation) adMediation->ShowBanner();
    SendAdEvent(DefaultEventKeys::ShowBannerKey(), bannerKey);
    // The action is moved out and both fields are cleared before it runs. If it asks for another
    // banner, the callbacks stored by that request are not wiped afterwards.
    Action success = std::move(onSuccessBanner);
    onSuccessBanner = nullptr;
    onFailureBanner = nullptr;
    if (success) success();
  });
}

void AdManager::OnBannerFailed(const std::string& id, const std::string& error) {
  DebugLog("OnBannerFailed: " + id + " error: " + error);
  OnMainThread([this] {
    // The success action is dropped too, so a later load can't run it for this request. The
    // network's text goes to the log, while the caller gets FailedToLoad; no new load is scheduled
    // here.
    FailureAction failure = std::move(onFailureBanner);
    onSuccessBanner = nullptr;
    onFailureBanner = nullptr;
    if (failure) failure(Error::FailedToLoad);
  });
}

void AdManager::OnBannerClicked(const std::string& id) {
  DebugLog("OnBannerClicked: " + id);
  OnMainThread([this] { SendAdEvent(DefaultEventKeys::ClickBannerKey(), bannerKey); });
}

// ---- interstitial ----------------------------------------------------------------------------

void AdManager::ShowInterstitial(Action s, FailureAction f) { _ShowInterstitial(DefaultInterstitialAdKey, s, f); }
void AdManager::ShowInterstitialWithKey(const std::string& k, Action s, FailureAction f) { _ShowInterstitial(k, s, f); }

// The order of the checks decides which reason the caller gets: a blocked condition is reported
// ahead of missing set-up. An undecided consent also restarts the consent flow, so this is more
// than a query.
AdManager::Error AdManager::EnsureCanShowInterstitial(const std::string& key) {
  if (!isAvailable || !usesInterstitial) return Error::NotAvailable;
  if (!IsConsentDecided()) {
    RestartConsentFlow();
    return Error::NotDecidedConsent;
  }
  if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
  if (!isInitedAdUnits) return Error::NotInitedYet;
  if (adMediation && adMediation->IsInterstitialLoaded()) return Error::None;
  // Nothing is loaded at this point; the network state only chooses which reason to report.
  return platform::NetworkReachability::Current().IsReachable() ? Error::NotLoadedYet : Error::NotInternetReachable;
}

void AdManager::_ShowInterstitial(const std::string& key, Action onSuccess, FailureAction onFailure) {
  const Error error = EnsureCanShowInterstitial(key);
  if (error == Error::None) {
    // The key and action are stored before the adapter is asked to show, because the handlers for
    // shown, clicked and hidden read them.
    interstitialKey = key;
    onSuccessInterstitial = std::move(onSuccess);
    adMediation->ShowInterstitial();
    return;
  }
  if (onFailure) onFailure(error);
  // The event counts requests that found no ad while the network was reachable; other refusals are
  // not sent.
  if (error == Error::NotLoadedYet) SendAdEvent(DefaultEventKeys::NotLoadedInterstitialAdKey(), key);
}

// Nothing is stored here, because EnsureCanShowInterstitial asks the adapter itself whether an ad
// is ready.
void AdManager::OnInterstitialLoaded(const std::string& id) { DebugLog("OnInterstitialLoaded: " + id); }

void AdManager::OnInterstitialShown(const std::string& id) {
  DebugLog("OnInterstitialShown: " + id);
  OnMainThread([this] {
    // Lowered for each ad shown, so that OnInterstitialClicked reports at most one click per ad.
    isInterstitialClicked = false;
    SendAdEvent(DefaultEventKeys::StartInterstitialAdKey(), interstitialKey);
  });
}

void AdManager::OnInterstitialClicked(const std::string& id) {
  DebugLog("OnInterstitialClicked: " + id);
  OnMainThread([this] {
    if (isInterstitialClicked) return;
    isInterstitialClicked = true;
    SendAdEvent(DefaultEventKeys::ClickInterstitialAdKey(), interstitialKey);
  });
}

void AdManager::OnInterstitialHidden(const std::string& id) {
  DebugLog("OnInterstitialHidden: " + id);
  OnMainThread([this] {
    // The time, game count and total are updated before the caller's action runs, so a request
    // made inside it is already measured against this ad.
    datetimeOnLastInterstitial = platform::Clock::Current().Now();
    totalGamesOnLastInterstitial = UserDataManager::Instance().GetTotalGames();
    ++interstitialsShown;
    SendAdEvent(DefaultEventKeys::EndInterstitialAdKey(), interstitialKey);
    // As with the banner, the field is emptied before the action runs, so the action may store a
    // new one by asking for another ad.
    Action success = std::move(onSuccessInterstitial);
    onSuccessInterstitial = nullptr;
    if (success) success();
    ReloadLater(false);
  });
}

void AdManager::OnInterstitialFailed(const std::string& id, const std::string& error) {
  DebugLog("OnInterstitialFailed: " + id + " error: " + error);
  engine::Log::Warning(error);
  // The error is logged on the calling thread; only the retry is queued.
  OnMainThread([this] { ReloadLater(false); });
}

// ---- rewarded video --------------------------------------------------------------------------

void AdManager::ShowRewardBasedVideo(RewardAction s, FailureAction f) {
  _ShowRewardBasedVideo(DefaultRewardBasedVideoAdKey, s, f);
}
void AdManager::ShowRewardBasedVideoWithKey(const std::string& k, RewardAction s, FailureAction f) {
  _ShowRewardBasedVideo(k, s, f);
}

void AdManager::_ShowRewardBasedVideo(const std::string& key, RewardAction onSuccess, FailureAction onFailure) {
  auto fail = [&onFailure](Error e) {
    if (onFailure) onFailure(e);
  };
  // Demo mode comes before the other checks, so availability, consent and conditions don't apply.
  // The action gets an empty reward and must cope with nullopt.
  if (IsDemoMode()) {
    onSuccessRewardBasedVideo = nullptr;
    onFailureRewardBasedVideo = nullptr;
    if (onSuccess) onSuccess(std::nullopt);
    return;
  }
  if (!isAvailable || !usesRewardBasedVideo) return fail(Error::NotAvailable);
  if (!IsConsentDecided()) {
    fail(Error::NotDecidedConsent);
    return RestartConsentFlow();
  }
  if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
  if (!isInitedAdUnits) return fail(Error::NotInitedYet);
  if (IsRewardBasedVideoLoaded()) {
    // The adapter's later events carry no caller data, so the key and both actions wait here until
    // OnRewardedAdHidden takes them.
    rewardKey = key;
    onSuccessRewardBasedVideo = std::move(onSuccess);
    onFailureRewardBasedVideo = std::move(onFailure);
    adMediation->ShowRewardedAd();
    return;
  }
  // Without a failure action nobody is there to hear the reason, and the method ends before the
  // not-loaded event is sent.
  if (!onFailure) return;
  if (!platform::NetworkReachability::Current().IsReachable()) return fail(Error::NotInternetReachable);
  SendAdEvent(DefaultEventKeys::NotLoadedRewardAdKey(), key);
  fail(Error::NotLoadedYet);
}

void AdManager::OnRewardedAdLoaded(const std::string& id) { DebugLog("OnRewardedAdLoaded: " + id); }

void AdManager::OnRewardedAdReceivedReward(const std::string& id, const AdReward& r) {
  {
    // The reward is written on the network's thread and read on the main thread, hence the lock.
    // The inner braces release it before the log line is built.
    std::lock_guard lock(rewardMutex);
    reward = r;
  }
  std::string amount = std::to_string(r.Amount());
  DebugLog("OnRewardedAdReceivedReward: " + id + " label:" + r.Label() + " amount:" + amount);
}

void AdManager::OnRewardedAdShown(const std::string& id) {
  DebugLog("OnRewardedAdShown: " + id);
  // Lowered straight away on the calling thread, while the click check runs from the queue, so the
  // flag is atomic.
  isRewardBasedVideoClicked = false;
  OnMainThread([this] {
    SendAdEvent(DefaultEventKeys::StartRewardAdKey(), rewardKey);
  });
}

void AdManager::OnRewardedAdClicked(const std::string& id) {
  DebugLog("OnRewardedAdClicked: " + id);
  OnMainThread([this] {
    // exchange returns the old value: the first click sees false and is reported, while later ones
    // see true and stop.
    if (isRewardBasedVideoClicked.exchange(true)) return;
    SendAdEvent(DefaultEventKeys::ClickRewardAdKey(), rewardKey);
  });
}

// Settles a rewarded request once the ad closes. A stored reward means it was watched to the end;
// without one the caller gets SkippedByUser. The reward therefore has to be stored before this
// queued work runs.
void AdManager::OnRewardedAdHidden(const std::string& id) {
  DebugLog("OnRewardedAdHidden: " + id);
  OnMainThread([this] {
    std::optional<AdReward> granted;
    {
      std::lock_guard lock(rewardMutex);
      granted = std::move(reward);
      // Moving from an optional leaves it engaged, so it needs the reset; without it the next ad
      // would count as watched even if skipped.
      reward.reset();
    }
    RewardAction success = std::move(onSuccessRewardBasedVideo);
    FailureAction failure = std::move(onFailureRewardBasedVideo);
    onSuccessRewardBasedVideo = nullptr;
    onFailureRewardBasedVideo = nullptr;
    const bool watched = granted.has_value();
    // The time of the last reward is stamped only when the reward is handed to an action, and
    // before that action runs.
    if (watched && success) {
      datetimeOnLastRewardSuccess = platform::Clock::Current().Now();
      success(granted);
    } else if (!watched && failure) {
      failure(Error::SkippedByUser);
    }
    // Sent for watched and skipped ads alike, with the flag telling them apart.
    Analytics::AnalyticsManager::Instance().SendEvent(DefaultEventKeys::EndRewardAdKey(), rewardKey, watched);
    ReloadLater(true);
  });
}

void AdManager::OnRewardedAdFailed(const std::string& id, const std::string& error) {
  DebugLog("OnRewardedAdFailed: " + id + " error: " + error);
  engine::Log::Warning(error);
  // Only the next load is arranged here; the stored actions stay untouched.
  OnMainThread([this] { ReloadLater(true); });
}

}  // namespace Orvane::Ads
