#pragma once

#include "framework/consent/ConsentChecker.h"
#include "platform/AdNetworkListener.h"
#include "framework/consent/Ternary.h"

namespace Orvane::Consent {

/// The AppLovin MAX network's consent: its SDK reports, once started,
/// whether consent applies to the player; we keep the verdict and our
/// player's consent in the plain settings "ApplovinSensitivity" and "ApplovinConsent".
class ApplovinConsentChecker : public ConsentChecker {
 public:
  /// The consent dialog states the SDK reports.
  static constexpr int Undetermined = 0, Applies = 1, DoesNotApply = 2;

  /// The one checker.
  static ApplovinConsentChecker& instance();

  /// Keeps `finished` for the SDK's report.
  void Init(Finished finished) override;
  /// The SDK-initialised event with its consent dialog state (main thread).
  void OnSdkInitialized(int consentDialogState);
  /// Tells the SDK the player consented and stores it.
  void SetUserConsent();
  bool ShouldShowIndicator() override;
  bool IsDecided() override;
  void Reset() override;
  std::string GetSensitivity() override;
  std::string GetConsent() override;

 private:
  Finished finished;
  const void* listeningTo = nullptr;  // the network the relay listens to
  /// The SDK reports on its own thread; the verdict is handled on the main thread.
  class Relay;
};

/// Text of a Ternary ("False", "Undefined", "True").
std::string TernaryName(Ternary value);

}  // namespace Orvane::Consent
