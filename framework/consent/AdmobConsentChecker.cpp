/*
 * Turns the consent flag into one of two command names and sends it over the platform bridge with
 * the AdMob publisher id, keeping no state here.
 */
#include "framework/consent/AdmobConsentChecker.h"

#include "BuildSettings.h"
#include "platform/AdMobConsentBridge.h"

namespace Orvane::Consent {

AdmobConsentChecker& AdmobConsentChecker::instance() {
  static AdmobConsentChecker checker;
  return checker;
}

void AdmobConsentChecker::SetAdConsent(bool personalized) {
  platform::AdMobConsentBridge::Call(personalized ? "setAdMobPersonalized" : "setAdMobNonPersonalized",
                                     build_settings::kAdMobPublisherId);
}

}  // namespace Orvane::Consent
