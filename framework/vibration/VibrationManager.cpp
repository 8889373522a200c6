/*
 * Turns a kind of feedback into a motor pulse or pattern. Vibrate passes a request through three
 * gates: the player's switch, IsSetType for the kind or its notification group, and OwnFlag for
 * the kind alone. What gets through is sent to the current motor with a duration or pattern and a
 * strength. Init loads the player's switch and falls back to enableDefault, so the settings should
 * be read before it runs.
 */
#include "framework/vibration/VibrationManager.h"

#include "framework/storage/EncryptedPrefs.h"
#include "platform/Vibrator.h"

namespace Orvane {
namespace {
using Prefs = IOUtility::EncryptedPrefs;
using Type = VibrationManager::VibrationType;

// A controller's motor has no feel for a phone's taptic engine; strength
// stands in for the difference between a tick and a thud.
float StrengthOf(Type type) {
  switch (type) {
    case Type::SelectionChange: return 0.25f;
    case Type::ImpactLight: return 0.35f;
    case Type::ImpactMedium: return 0.6f;
    case Type::ImpactHeavy: return 1.0f;
    case Type::NotificationSuccess: return 0.6f;
    case Type::NotificationWarning: return 0.75f;
    case Type::NotificationFailure: return 0.9f;
    case Type::DefaultVibrate: return 1.0f;
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return 0.0f;
}
}  // namespace

// Waits 0 ms, buzzes 15, rests 60 and buzzes 15: two pulses within 90 ms. The failure pattern has
// three pulses and takes 150 ms.
const std::vector<int> VibrationManager::PatternForNotificationSuccess{0, 15, 60, 15};
const std::vector<int> VibrationManager::PatternForNotificationWarning{0, 15, 120, 15};
const std::vector<int> VibrationManager::PatternForNotificationFailure{0, 15, 50, 15, 50, 20};

void VibrationManager::ReadSettings(SettingsReader& reader) {
  reader.Field("enableDefault", enableDefault);
  reader.Field("selectionChange", selectionChange);
  reader.Field("impactLight", impactLight);
  reader.Field("impactMedium", impactMedium);
  reader.Field("impactHeavy", impactHeavy);
  reader.Field("notificationSuccess", notificationSuccess);
  reader.Field("notificationWarning", notificationWarning);
  reader.Field("notificationFailure", notificationFailure);
  reader.Field("isVibratingOnNonSupportedHapticFeedback", isVibratingOnNonSupportedHapticFeedback);
}

void VibrationManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  enable = Prefs::LoadEncryptedBool(VibrationKey, enableDefault);
}

void VibrationManager::SetEnable(bool value) {
  // Comes first, so if storing throws, the switch in memory keeps its old value.
  Prefs::SaveEncryptedBool(VibrationKey, value);
  enable = value;
}

bool VibrationManager::OwnFlag(Type type) const {
  switch (type) {
    case Type::SelectionChange: return selectionChange;
    case Type::ImpactLight: return impactLight;
    case Type::ImpactMedium: return impactMedium;
    case Type::ImpactHeavy: return impactHeavy;
    case Type::NotificationSuccess: return notificationSuccess;
    case Type::NotificationWarning: return notificationWarning;
    case Type::NotificationFailure: return notificationFailure;
    // This kind has no flag in the settings, so only the player's switch can silence it.
    case Type::DefaultVibrate: return true;
  }
  return false;
}

// Differs from OwnFlag only for the notifications, which are allowed as a group. With success off
// and warning on, a success request is allowed here, and Vibrate then returns true without
// touching the motor.
bool VibrationManager::IsSetType(Type type) const {
  switch (type) {
    case Type::SelectionChange:
    case Type::ImpactLight:
    case Type::ImpactMedium:
    case Type::ImpactHeavy: return OwnFlag(type);
    case Type::NotificationSuccess:
    case Type::NotificationWarning:
    case Type::NotificationFailure: return notificationSuccess || notificationWarning || notificationFailure;
    case Type::DefaultVibrate: return true;
  }
  return false;
}

bool VibrationManager::Vibrate(Type type) {
  // False means refused. True means accepted, which does not promise that the motor ran.
  if (!enable || !IsSetType(type)) return false;
  // Allowed through a sibling notification's flag, but not by its own: no buzz.
  if (!OwnFlag(type)) return true;
  platform::Vibrator& motor = platform::Vibrator::Current();
  const float strength = StrengthOf(type);
  switch (type) {
    case Type::SelectionChange: motor.Vibrate(DurationForSelectionChange, strength); break;
    case Type::ImpactLight: motor.Vibrate(DurationForImpactLight, strength); break;
    case Type::ImpactMedium: motor.Vibrate(DurationForImpactMedium, strength); break;
    case Type::ImpactHeavy: motor.Vibrate(DurationForImpactHeavy, strength); break;
    case Type::NotificationSuccess: motor.VibratePattern(PatternForNotificationSuccess, strength); break;
    case Type::NotificationWarning: motor.VibratePattern(PatternForNotificationWarning, strength); break;
    case Type::NotificationFailure: motor.VibratePattern(PatternForNotificationFailure, strength); break;
    // The one kind that ignores strength and leaves the length to the motor.
    case Type::DefaultVibrate: motor.VibrateDefault(); break;
  }
  return true;
}

}  // namespace Orvane
