#pragma once

#include <string>

namespace platform {

/// The app's bridge that switches personalised ads of the AdMob network on
/// or off. On a phone it calls the static methods "setAdMobPersonalized" and
/// "setAdMobNonPersonalized" of the bridge class with the publisher id; on
/// the desktop the choice is kept for the sandbox ad network to read.
class AdMobConsentBridge {
 public:
  /// The bridge class on the phone.
  static constexpr const char* ClassName = "com.Tallowmere.admobconsent.AdMobConsent";

  /// Calls the bridge: "setAdMobPersonalized" or "setAdMobNonPersonalized".
  static void Call(const std::string& method, const std::string& publisherId);
  /// True after "setAdMobPersonalized", false after the other (and before any call).
  static bool IsPersonalized();
  /// How many calls were made; for tests.
  static int CallCount();
};

}  // namespace platform
