#pragma once

#include <functional>
#include <optional>
#include <string>

#include "BuildSettings.h"
#include "engine/core/Ref.h"
#include "framework/consent/ConsentData.h"
#include "framework/consent/ConsentDialog.h"
#include "framework/core/SettingsObject.h"
#include "framework/user/SerialTimeSpan.h"

namespace Orvane::Consent {

/// Settles, before any analytics, advertising or remote configuration
/// starts, whether the player must consent to our data processing, asks once
/// with the consent dialog where the region requires it, stores the answer
/// enciphered, and then starts those services with one flag: consented.
class ConsentManager : public SettingsObject<ConsentManager> {
 public:
  /// The stored record's preference key.
  static constexpr const char* ConsentKey = "consent";
  /// Our privacy policy.
  static constexpr const char* PrivacyPolicyURL = build_settings::kPrivacyPolicyUrl;
  /// Makes the dialog (the game supplies its look).
  using DialogTemplate = std::function<ConsentDialog*()>;
  /// The template used when an instance has none of its own; the game installs its look here at start-up.
  static DialogTemplate& DefaultDialogTemplate() {
    static DialogTemplate made;
    return made;
  }

  /// The dialog's template.
  DialogTemplate consentDialogPrefab;
  /// The time-out handed to the MoPub checker.
  SerialTimeSpan timeoutSpan = SerialTimeSpan::CreateFromTotalSeconds(10);
  /// Writes the information lines of the flow (development builds only).
  bool showsDebugLog = false;
  /// The region verdict of a development build, unless a region was given on the command line.
  bool isSensitiveRegionForDebug = false;

  void ReadSettings(SettingsReader& reader);
  /// The consent flow; runs once per launch.
  void Init() override;
  /// True once nothing is left to ask; the ad manager asks before every request.
  bool IsDecided();
  /// True when the player's region asks for consent (settled once per install).
  bool IsSensitiveRegionForTallow();
  /// The player's answer.
  Ternary IsConsentedToTallow();
  /// Stores the answer; Undefined is refused and ends the flow.
  void SetConsentToTallow(Ternary state);
  /// Starts the services at once, or asks first.
  void Activate();
  /// Shows the dialog; `accepted` runs after the player accepts, `declined` after a refusal
  /// (when empty, `accepted` runs for both: the flow goes on with the stored answer).
  void ShowDialogForConsentToTallow(std::function<void()> accepted, std::function<void()> declined = {});
  /// Asks again from the settings: the answer is stored and every running service follows it at once.
  void ShowDialogToChangeConsent();
  /// Stores a new answer and applies it to analytics, the ads and the remote configuration.
  void ChangeConsentToTallow(bool consented);
  /// Whether requests that name this device may go out: Undefined while the flow waits for the
  /// answer, True when consented (or when no flow holds anything), False after a refusal.
  Ternary TrackingConsent() const { return trackingConsent; }
  /// Shows the dimmed background with the busy indicator.
  void ShowIndicator();
  /// Takes the dialog away and ends the flow.
  void HideAll();
  /// Opens the privacy policy in the browser.
  void OpenPrivacyPolicy();
  /// Starts analytics, ads and the remote configuration with the consent flag.
  void ActivateManagers();
  void ActivateAnalyticsManager(bool isConsentedToTallow);
  void ActivateAdManager(bool isConsentedToTallow);
  void ActivateRemoteConfigManager(bool isConsentedToTallow);
  /// The AppLovin checker's verdict: the ad units start, or the question comes once more.
  void OnApplovinChecked(bool ok);
  /// Logs when showsDebugLog is set in a development build.
  void ShowLog(const std::string& message) const;
  /// Deletes the stored record and the ad network's verdicts.
  void ResetConsentData();
  /// ResetConsentData, then Init (which does nothing once this launch's flow has ended).
  void Reset();
  /// The record, loaded on first use.
  ConsentData& consent();
  /// The dialog, made from the template on first use; null without a template.
  ConsentDialog* Dialog();
  /// True while a flow runs.
  bool IsInitializing() const { return isInitializing; }

 private:
  friend class SettingsObject<ConsentManager>;
  ConsentManager() = default;
  void Save();

  void HoldServices();
  void CloseChangeDialog();

  std::optional<ConsentData> _consent;
  engine::Ref<ConsentDialog> dialog;
  bool isInitializing = false;
  Ternary trackingConsent = Ternary::True;
};

}  // namespace Orvane::Consent
