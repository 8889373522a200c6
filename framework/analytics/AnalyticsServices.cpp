/*
 * Starts the outside SDKs, passes them the consent answer, and carries the user id and install
 * attribution to them. Flags record what was started; the Firebase setters check theirs first and
 * log an error when it is unset. The deep link ties the parts together: SetDeeplink asks Tenjin
 * once both flags are set, and the answer comes back through DeferredDeeplinkCallback as Firebase
 * user properties.
 */
#include "framework/analytics/AnalyticsServices.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "platform/Clock.h"
#include "platform/EngineAnalyticsService.h"
#include "platform/FacebookService.h"
#include "platform/FirebaseAnalyticsService.h"
#include "platform/TenjinService.h"

namespace Orvane::Analytics {
namespace {
std::unique_ptr<AnalyticsServices>& Slot() {
  static std::unique_ptr<AnalyticsServices> instance;
  return instance;
}

std::string Lower(std::string text) {
  // Takes an unsigned char because tolower is undefined for negative values, which a plain char
  // can hold in non-ASCII text.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A deep-link value counts only when present and not empty.
std::string ValueOf(const std::map<std::string, std::string>& data, const std::string& key) {
  auto it = data.find(key);
  return it == data.end() ? std::string() : it->second;
}
}  // namespace

AnalyticsServices::AnalyticsServices() : isDevelopmentBuild(engine::Application::isDevelopmentBuild()) {}

AnalyticsServices& AnalyticsServices::Instance() {
  auto& slot = Slot();
  // Uses new because the constructor is private and make_unique could not reach it.
  if (!slot) slot.reset(new AnalyticsServices());
  return *slot;
}

void AnalyticsServices::ResetInstanceForTests() { Slot().reset(); }

platform::TenjinService& AnalyticsServices::TenjinService() const {
  return platform::TenjinService::GetInstance(TenjinAPIKey);
}

bool AnalyticsServices::IsFacebookAnalyticsInited() const { return platform::FacebookService::Current().IsInitialized(); }

void AnalyticsServices::SetUserId(const std::string& id) {
  // Stored first, so an id set before Firebase starts is not lost: InitFirebaseAnalytics hands it
  // over later.
  userId = id;
  SetFirebaseAnalyticsUserId(id);
  if (!id.empty()) SetEngineAnalyticsUserId(id);
}

void AnalyticsServices::InitTenjin(bool isConsented) {
  if (isTenjinInited) return;
  isTenjinInited = true;
  auto& tenjin = TenjinService();
  // The choice is made before Connect, so the first connection already follows it.
  if (isConsented) tenjin.OptIn();
  else tenjin.OptOut();
  tenjin.Connect();
  if (engine::Engine::HasCurrent()) {
    if (auto* detector = ApplicationStatusDetector::Instance()) {
      // Added once, thanks to the guard above. The handler captures nothing and looks the service
      // up on each resume, so it does not depend on this object's lifetime.
      detector->OnResume.Add([](platform::TimeSpan) { platform::TenjinService::GetInstance(TenjinAPIKey).Connect(); });
    }
  }
}

void AnalyticsServices::InitFirebaseAnalytics(bool isConsented) {
  if (firebaseInitDone) return;
  // Two flags are needed: this one says the start was attempted, the other that Firebase may be
  // used. A development build sets this one alone, so the Firebase setters stay blocked there.
  firebaseInitDone = true;
  auto& firebase = platform::FirebaseAnalyticsService::Current();
  if (isDevelopmentBuild) {
    firebase.SetAnalyticsCollectionEnabled(false);
    return;
  }
  isFirebaseAnalyticsInited = true;
  firebase.SetAnalyticsCollectionEnabled(isConsented);
  if (isConsented) firebase.CheckAndFixDependenciesAsync();
  if (!userId.empty()) firebase.SetUserId(userId);
}

void AnalyticsServices::ApplyConsent(bool isConsented) {
  // Services not yet started are skipped, so a changed answer never starts one. A development
  // build's Firebase flag is unset, so its collection stays off.
  if (isTenjinInited) {
    if (isConsented) TenjinService().OptIn();
    else TenjinService().OptOut();
  }
  if (isFirebaseAnalyticsInited) platform::FirebaseAnalyticsService::Current().SetAnalyticsCollectionEnabled(isConsented);
}

void AnalyticsServices::InitFacebookAnalytics() {
  auto& facebook = platform::FacebookService::Current();
  if (!IsValidFacebookAnalyticsSettings() || facebook.IsInitialized()) return;
  // Activation is reported from the callback, once the SDK says its start is done.
  facebook.Init([] { platform::FacebookService::Current().ActivateApp(); });
}

void AnalyticsServices::SetDeeplink() {
  // A development build leaves the Firebase flag unset by design, so it passes silently; a release
  // build logs an error.
  if (isTenjinInited && isFirebaseAnalyticsInited) {
    TenjinService().GetDeeplink([this](const std::map<std::string, std::string>& data) { DeferredDeeplinkCallback(data); });
  } else if (!isDevelopmentBuild) {
    engine::Log::Error("Both Tenjin & Firebase must be inited.");
  }
}

void AnalyticsServices::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
  // A missing key reads as empty text and ends here too. The first-open time is set before the
  // organic check, so organic installs get it but no campaign.
  if (Lower(ValueOf(data, "is_first_session")) != "true") return;
  SetFirebaseFirstOpenProperty();
  if (Lower(ValueOf(data, "ad_network")) == "organic") return;
  const std::string campaign = ValueOf(data, "campaign_id");
  // The campaign id wins; the link's URL stands in when the id is missing or empty, and with
  // neither the property is left alone.
  if (!campaign.empty()) SetFirebaseAdCampaignProperty(campaign);
  else if (const std::string url = ValueOf(data, "deferred_deeplink_url"); !url.empty()) SetFirebaseAdCampaignProperty(url);
}

bool AnalyticsServices::RequireFirebase() const {
  if (isFirebaseAnalyticsInited) return true;
  engine::Log::Error("Firebase must be inited.");
  return false;
}

void AnalyticsServices::SetFirebaseAnalyticsUserId(const std::string& id) {
  // The Firebase check runs first, so even an empty id logs the error when Firebase is not
  // started.
  if (!RequireFirebase() || id.empty()) return;
  platform::FirebaseAnalyticsService::Current().SetUserId(id);
}

void AnalyticsServices::SetFirebaseFirstOpenProperty() {
  if (!RequireFirebase()) return;
  const double sinceStart = engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0;
  // Steps back from now by the running time: a call at 10:05 UTC, ten minutes after the start,
  // gives 09:55 and so the hour 09. Without an engine the current time is used.
  const auto firstOpen = platform::Clock::Current().Now() -
                         std::chrono::duration_cast<platform::DateTime::duration>(platform::TimeSpan(sinceStart));
  const std::time_t t = std::chrono::system_clock::to_time_t(firstOpen);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // The format gives ten digits for a four-digit year, eleven characters with the terminator.
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d%H", &tm);
  platform::FirebaseAnalyticsService::Current().SetUserProperty("custom_first_open_time", text);
}

void AnalyticsServices::SetFirebaseAdCampaignProperty(const std::string& campaignId) {
  if (!RequireFirebase() || campaignId.empty()) return;
  platform::FirebaseAnalyticsService::Current().SetUserProperty(CampaignIdPropertyName, campaignId);
}

void AnalyticsServices::SetEngineAnalyticsUserId(const std::string& id) {
  platform::EngineAnalyticsService::Current().SetUserId(id);
}

bool AnalyticsServices::IsValidFacebookAnalyticsSettings() const {
  const auto& facebook = platform::FacebookService::Current();
  // Several ids are rejected before any is examined; none or one goes on to the check of the
  // single id.
  if (facebook.AppIds().size() > 1) {
    engine::Log::Error("FacebookSettings.AppIds must be single.");
    return false;
  }
  return IsValidFacebookAnalyticsSettings(facebook.AppId());
}

bool AnalyticsServices::IsValidFacebookAnalyticsSettings(const std::string& appId) const {
  // Stays null when the id is acceptable; otherwise the first matching problem is the one logged.
  const char* problem = nullptr;
  if (appId.empty()) problem = "FacebookSettings.AppId must NOT be empty.";
  else if (appId == "0") problem = "FacebookSettings.AppId must NOT be 0.";
  else if (appId == DemoFacebookAppId && !IsDemoBundleId()) problem = "FacebookSettings.AppId must not to be Demo's ID in Release Build.";
  if (!problem) return true;
  engine::Log::Error(problem);
  return false;
}

bool AnalyticsServices::IsDemoBundleId() {
  const std::string id = engine::Application::identifier();
  const std::string demo = DemoBundleId;
  // The added dot keeps lookalikes out: for a demo id "a.b", "a.b.c" matches but "a.bc" does not.
  // Searching backwards from position 0 tests the start of the text alone.
  return id == demo || id.rfind(demo + ".", 0) == 0;
}

}  // namespace Orvane::Analytics
