#pragma once

namespace Orvane::Consent {

/// Passes our consent to the AdMob network: personalised ads or not.
class AdmobConsentChecker {
 public:
  /// The one checker.
  static AdmobConsentChecker& instance();
  /// Personalised ads when the player consented, non-personalised otherwise.
  void SetAdConsent(bool personalized);
};

}  // namespace Orvane::Consent
