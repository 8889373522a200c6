#pragma once

#include <map>
#include <memory>
#include <string>

#include "BuildSettings.h"

namespace platform {
class TenjinService;
}

namespace Orvane::Analytics {

/// Starts the outside analytics SDKs once consent is known, and turns the
/// install attribution (deferred deep link) into Firebase user properties.
class AnalyticsServices {
 public:
  /// Firebase user property of the install campaign.
  static constexpr const char* CampaignIdPropertyName = "campaign_id";
  /// Bundle identifier of the studio's demo app.
  static constexpr const char* DemoBundleId = build_settings::kDemoBundleId;
  /// The Tenjin API key.
  static constexpr const char* TenjinAPIKey = build_settings::kTenjinApiKey;
  /// The Facebook app id of the demo app.
  static constexpr const char* DemoFacebookAppId = build_settings::kDemoFacebookAppId;

  /// The shared instance.
  static AnalyticsServices& Instance();
  /// Drops the shared instance, for tests.
  static void ResetInstanceForTests();
  /// Makes the instance behave as a development (true) or release build, for tests.
  void SetDevelopmentBuildForTests(bool value) { isDevelopmentBuild = value; }

  /// The user id handed to Firebase and the engine's service.
  const std::string& UserId() const { return userId; }
  /// Stores the user id and hands it to Firebase and (when not empty) the engine's service.
  void SetUserId(const std::string& id);
  /// True when Tenjin and Firebase were both started.
  bool IsInited() const { return isTenjinInited && isFirebaseAnalyticsInited; }
  /// The Tenjin SDK instance of our key.
  platform::TenjinService& TenjinService() const;
  /// True when Tenjin was started.
  bool IsTenjinInited() const { return isTenjinInited; }
  /// True when Firebase Analytics was started.
  bool IsFirebaseAnalyticsInited() const { return isFirebaseAnalyticsInited; }
  /// True when the Facebook SDK reports itself initialised.
  bool IsFacebookAnalyticsInited() const;

  /// Starts Tenjin once: opt in or out, connect, and connect again on every resume.
  void InitTenjin(bool isConsented);
  /// Starts Firebase once (a development build only switches collection off).
  void InitFirebaseAnalytics(bool isConsented);
  /// A later answer for services already started: Tenjin opts in or out, Firebase collects or stops.
  void ApplyConsent(bool isConsented);
  /// Initialises the Facebook SDK when its settings are valid, then reports activation.
  void InitFacebookAnalytics();
  /// Asks Tenjin for the deferred deep link once Tenjin and Firebase are both started.
  void SetDeeplink();
  /// Reads the deep-link answer into the first-open and campaign properties.
  void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);
  /// Hands a non-empty user id to Firebase.
  void SetFirebaseAnalyticsUserId(const std::string& id);
  /// Sets "custom_first_open_time" (UTC "yyyyMMddHH" of the moment the app started).
  void SetFirebaseFirstOpenProperty();
  /// Sets "campaign_id" when the id is not empty.
  void SetFirebaseAdCampaignProperty(const std::string& campaignId);
  /// Hands a user id to the engine's service.
  void SetEngineAnalyticsUserId(const std::string& id);
  /// Checks the app's Facebook settings, logging what is wrong.
  bool IsValidFacebookAnalyticsSettings() const;
  /// Checks one Facebook app id, logging what is wrong.
  bool IsValidFacebookAnalyticsSettings(const std::string& appId) const;
  /// True when the app's bundle id is the demo app's (or below it).
  static bool IsDemoBundleId();

 private:
  AnalyticsServices();
  bool RequireFirebase() const;

  std::string userId;
  bool isTenjinInited = false;
  bool isFirebaseAnalyticsInited = false;
  bool firebaseInitDone = false;
  bool isDevelopmentBuild = false;
};

}  // namespace Orvane::Analytics
