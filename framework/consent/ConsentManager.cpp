#include "framework/consent/ConsentManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "framework/ads/AdManager.h"
#include "framework/ads/AdMediationTypeConverter.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/consent/AdmobConsentChecker.h"
#include "framework/consent/ApplovinConsentChecker.h"
#include "framework/consent/MopubConsentChecker.h"
#include "framework/consent/SensitiveResion.h"
#include "framework/core/MainThreadActionContainer.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/AdNetworkService.h"
#include "platform/DeviceLocale.h"
#include "platform/UrlOpener.h"

namespace Orvane::Consent {
namespace {
using RemoteConfig::RemoteConfigManager;

const char* MediationName(Ads::AdMediationType type) {
  return type == Ads::AdMediationType::ApplovinMax ? "ApplovinMax" : "MopubWaterfall";
}

// Ads run on the engine's main-thread queue; a tool run without an engine has none.
bool HasAds() { return engine::Engine::HasCurrent() && Ads::AdManager::Exists(); }

bool RemoteConfigWaitsForMediation() {
  return RemoteConfigManager::Exists() && RemoteConfigManager::Instance().IsABTestingForAdMediation();
}
}  // namespace

void ConsentManager::ReadSettings(SettingsReader& reader) {
  reader.Object("timeoutSpan", timeoutSpan);
  reader.Field("showsDebugLog", showsDebugLog);
  reader.Field("isSensitiveRegionForDebug", isSensitiveRegionForDebug);
}

// Reads storage once and then works on the copy in memory. When nothing can be loaded it starts
// from a record with every field Undefined, so both region and answer count as open.
ConsentData& ConsentManager::consent() {
  if (!_consent) _consent = IOUtility::EncryptedPrefs::LoadEncryptedObject<ConsentData>(ConsentKey).value_or(ConsentData{});
  return *_consent;
}

void ConsentManager::Save() { IOUtility::EncryptedPrefs::SaveEncryptedObject(ConsentKey, consent()); }

// An instance's own template wins over the default one. The dialog is kept after it is made, so
// repeated shows in one flow use the same object.
ConsentDialog* ConsentManager::Dialog() {
  const DialogTemplate& make = consentDialogPrefab ? consentDialogPrefab : DefaultDialogTemplate();
  if (!dialog && make) dialog = make();
  return dialog.Get();
}

void ConsentManager::ShowLog(const std::string& message) const {
  if (showsDebugLog && engine::Application::isDevelopmentBuild()) engine::Log::Info(message);
}

void ConsentManager::HoldServices() {
  // Every request that names this device waits for the answer, however the flow goes.
  trackingConsent = Ternary::Undefined;
  Analytics::AnalyticsManager::Instance().HoldUntilActivated();
  RemoteConfigManager::HoldFetchesFromStart();
}

void ConsentManager::Init() {
  if (IsInitialized() || isInitializing) return;
  isInitializing = true;
  if (trackingConsent != Ternary::False) HoldServices();
  if (!RemoteConfigWaitsForMediation()) return Activate();
  RemoteConfigManager& remote = RemoteConfigManager::Instance();
  if (!remote.IsABTesting()) {
    // The server cannot choose when the A/B fetch may not run; waiting for
    // it would keep every service off for good.
    engine::Log::Warning("The ad mediation waits for an A/B test that is switched off; consent goes on without it.");
    return Activate();
  }
  if (IsSensitiveRegionForTallow() && consent().ConsentToTallow == Ternary::Undefined) {
    // The A/B fetch names this device, so it may not run before the answer: ask first, and the
    // network stays the packaged one for this launch.
    engine::Log::Info("The ad mediation is chosen by the server only after the consent answer; this launch keeps the packaged one.");
    return Activate();
  }
  ShowIndicator();
  auto chosen = [](bool success) {
    if (HasAds()) {
      Ads::AdManager& ads = Ads::AdManager::Instance();
      const std::string name =
          RemoteConfigManager::Instance().GetString(RemoteConfigManager::KeyForAdMediation, MediationName(ads.MediationType()));
      ads.SetMediationType(Ads::AdMediationTypeConverter::ConvertToAdMediationType(name));
      if (success) engine::Log::Info(std::string("Mediation by RemoteConfig: ") + MediationName(ads.MediationType()));
    }
    ConsentManager::Instance().Activate();
  };
  remote.AddFetchedForABTestEventListener([chosen] { chosen(true); },
                                          [chosen](RemoteConfigManager::Error) { chosen(false); });
  remote.FetchAsyncAndActivateForABTest();
}

bool ConsentManager::IsDecided() { return consent().IsDecided(); }

bool ConsentManager::IsSensitiveRegionForTallow() {
  ConsentData& record = consent();
  // A settled verdict holds until the record is reset; a later change of the device's region does
  // not alter it.
  if (record.IsSensitiveRegionForTallow != Ternary::Undefined) return record.IsSensitiveRegionForTallow == Ternary::True;
  bool sensitive = false;
  // A region given on the command line is a deliberate test of that region,
  // so it wins over the development build's fixed verdict.
  if (engine::Application::isDevelopmentBuild() && !platform::DeviceLocale::IsRegionOverridden()) {
    sensitive = isSensitiveRegionForDebug;
  } else {
    sensitive = SensitiveResion::IsInSensitiveRegion();
  }
  record.IsSensitiveRegionForTallow = sensitive ? Ternary::True : Ternary::False;
  Save();
  ShowLog(std::string("Region ") + platform::DeviceLocale::RegionCode() + (sensitive ? " asks" : " does not ask") +
          " for consent.");
  return sensitive;
}

Ternary ConsentManager::IsConsentedToTallow() { return consent().ConsentToTallow; }

void ConsentManager::SetConsentToTallow(Ternary state) {
  consent().ConsentToTallow = state;
  Save();
  if (state == Ternary::Undefined) {
    engine::Log::Error("Consent.ConsentToTallow must not be Ternary.Undefined.");
    HideAll();
  }
}

void ConsentManager::Activate() {
  // Asked first because it fills in and saves the region when that is still Undefined.
  const bool sensitive = IsSensitiveRegionForTallow();
  const bool answered = consent().ConsentToTallow != Ternary::Undefined;
  if (!sensitive) return ActivateManagers();
  if (answered) {
    // With a known ad network, its checker may still be deciding: the spinner shows meanwhile.
    if (HasAds()) {
      const auto type = Ads::AdManager::Instance().MediationType();
      if (type == Ads::AdMediationType::ApplovinMax && ApplovinConsentChecker::instance().ShouldShowIndicator()) ShowIndicator();
      if (type == Ads::AdMediationType::MopubWaterfall && MopubConsentChecker::instance().ShouldShowIndicator()) ShowIndicator();
    }
    return ActivateManagers();
  }
  ShowDialogForConsentToTallow([] {
    ConsentManager& self = ConsentManager::Instance();
    if (ConsentDialog* d = self.Dialog()) d->HideDialog(0);
    // The indicator goes up before the services start, because ActivateManagers may end the flow
    // at once, for example without ads. In the other order ShowIndicator would make a new dialog
    // after HideAll had taken the old one away.
    self.ShowIndicator();
    self.ActivateManagers();
  });
}

void ConsentManager::ShowDialogForConsentToTallow(std::function<void()> accepted, std::function<void()> declined) {
  ConsentDialog* d = Dialog();
  if (!d) {
    engine::Log::Error("The consent dialog has no template; consent cannot be asked.");
    return;
  }
  // The dialog can be shown twice in one flow; the buttons must answer once.
  if (engine::Button* policy = d->PlivacyPolicyButton()) {
    policy->onClick.RemoveAll();
    policy->onClick.Add([] { ConsentManager::Instance().OpenPrivacyPolicy(); });
  }
  if (engine::Button* accept = d->AcceptButton()) {
    accept->onClick.RemoveAll();
    accept->onClick.Add([accepted] {
      ConsentManager::Instance().SetConsentToTallow(Ternary::True);
      if (accepted) accepted();
    });
  }
  if (engine::Button* decline = d->DeclineButton()) {
    decline->onClick.RemoveAll();
    std::function<void()> then = declined ? declined : accepted;
    decline->onClick.Add([then] {
      ConsentManager::Instance().SetConsentToTallow(Ternary::False);
      if (then) then();
    });
  }
  d->ShowBackgrond(0);
  d->ShowDialog(0);
  ShowLog("Asking for consent.");
}

void ConsentManager::OpenPrivacyPolicy() { platform::UrlOpener::Current().Open(PrivacyPolicyURL); }

void ConsentManager::ActivateManagers() {
  // A stored refusal is honoured in any region: the player said no.
  const bool consented = consent().ConsentToTallow != Ternary::False &&
                         (!IsSensitiveRegionForTallow() || consent().ConsentToTallow == Ternary::True);
  trackingConsent = consented ? Ternary::True : Ternary::False;
  ShowLog(std::string("Starting the services, consented: ") + (consented ? "true" : "false"));
  ActivateAnalyticsManager(consented);
  ActivateAdManager(consented);
  ActivateRemoteConfigManager(consented);
}

void ConsentManager::ShowDialogToChangeConsent() {
  auto answered = [] { ConsentManager::Instance().CloseChangeDialog(); };
  ShowDialogForConsentToTallow(answered, answered);
}

void ConsentManager::CloseChangeDialog() {
  ChangeConsentToTallow(consent().ConsentToTallow == Ternary::True);
  if (ConsentDialog* d = dialog.Get()) {
    d->HideDialog(0);
    d->HideBackground(0);
  }
  dialog = {};
}

void ConsentManager::ChangeConsentToTallow(bool consented) {
  SetConsentToTallow(consented ? Ternary::True : Ternary::False);
  // Outside sensitive regions the answer is still the player's: a refusal there is honoured too.
  trackingConsent = consented ? Ternary::True : Ternary::False;
  ShowLog(std::string("Consent changed: ") + (consented ? "accepted" : "refused"));
  Analytics::AnalyticsManager::Instance().SetConsented(consented);
  RemoteConfigManager::Instance().ReleaseFetches(consented);
  // Values refused until now are fetched at once; they take effect at the next start, as every fetch's do.
  if (consented) RemoteConfigManager::Instance().FetchAsync();
  if (!HasAds()) return;
  AdmobConsentChecker::instance().SetAdConsent(consented);
  platform::AdNetworkService::Current().SetHasUserConsent(consented);
}

void ConsentManager::ActivateAnalyticsManager(bool consented) {
  Analytics::AnalyticsManager::Instance().Activate(consented);
}

void ConsentManager::ActivateAdManager(bool consented) {
  if (!HasAds()) return HideAll();
  // The ad network's verdict comes back through this queue, so it must exist (and outlive scene loads) first.
  if (MainThreadActionContainer* container = MainThreadActionContainer::Instance()) container->KeepAcrossSceneLoads();
  AdmobConsentChecker::instance().SetAdConsent(consented);
  if (!consented) platform::AdNetworkService::Current().SetHasUserConsent(false);
  Ads::AdManager& ads = Ads::AdManager::Instance();
  switch (ads.MediationType()) {
    case Ads::AdMediationType::ApplovinMax:
      ApplovinConsentChecker::instance().Init([](bool ok) { ConsentManager::Instance().OnApplovinChecked(ok); });
      ads.InitAdMediation();
      return;
    case Ads::AdMediationType::MopubWaterfall:
      MopubConsentChecker::instance().SetTimeout(timeoutSpan.ToTimeSpan());
      // Our MoPub checker answers at once, so the SDK starts first and the units follow its verdict.
      ads.InitAdMediation();
      MopubConsentChecker::instance().Init([](bool ok) {
        if (ok) Ads::AdManager::Instance().InitAdUnits();
        ConsentManager::Instance().HideAll();
      });
      return;
  }
  ads.InitAdMediation();
}

void ConsentManager::OnApplovinChecked(bool ok) {
  if (ok) {
    Ads::AdManager::Instance().InitAdUnits();
    return HideAll();
  }
  ShowDialogForConsentToTallow(
      [] {
        ApplovinConsentChecker::instance().SetUserConsent();
        Ads::AdManager::Instance().InitAdUnits();
        ConsentManager::Instance().HideAll();
      },
      [] {
        // Ads still run, not personalised; analytics and the rest stop with the refusal.
        ConsentManager::Instance().ChangeConsentToTallow(false);
        Ads::AdManager::Instance().InitAdUnits();
        ConsentManager::Instance().HideAll();
      });
}

void ConsentManager::ActivateRemoteConfigManager(bool consented) {
  RemoteConfigManager::Instance().ReleaseFetches(consented);
  if (consented && RemoteConfigWaitsForMediation()) RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest();
}

void ConsentManager::ShowIndicator() {
  ConsentDialog* d = Dialog();
  if (!d) return;
  d->ShowBackgrond(0);
  d->HideDialog(0);
  d->ShowIndicator();
}

void ConsentManager::HideAll() {
  // A flow that never showed the dialog has nothing to take away; making one just to destroy it helps no one.
  if (ConsentDialog* d = dialog.Get()) {
    d->HideIndicator();
    // With its default argument this also destroys the dialog's object, so the reference is
    // cleared below and a later Dialog call makes a new one.
    d->HideBackground(0);
  }
  dialog = {};
  isInitializing = false;
  // From here on Init returns at once, even after the consent data has been reset.
  SetIsInitialized(true);
}

void ConsentManager::ResetConsentData() {
  IOUtility::EncryptedPrefs::DeleteEncryptedKey(ConsentKey);
  MopubConsentChecker::instance().Reset();
  ApplovinConsentChecker::instance().Reset();
  // Without dropping the cached copy the old answers would live on in memory, and the next Save
  // would write them back to storage.
  _consent.reset();
}

void ConsentManager::Reset() {
  ResetConsentData();
  Init();
}

}  // namespace Orvane::Consent
