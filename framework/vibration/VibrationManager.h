#pragma once

#include <array>
#include <vector>

#include "framework/core/SettingsObject.h"

namespace Orvane {

/// Short device vibrations of eight kinds, with the player's on/off switch
/// kept enciphered on the device. Which kinds may vibrate is set in the
/// configuration asset Settings/VibrationManager.
class VibrationManager : public SettingsObject<VibrationManager> {
 public:
  /// The kinds of feedback every part of the game vibrates with.
  enum class VibrationType {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    NotificationSuccess = 4,
    NotificationWarning = 5,
    NotificationFailure = 6,
    DefaultVibrate = 7,
  };

  /// The switch's key in the enciphered preferences.
  static constexpr const char* VibrationKey = "Vibration";
  /// Pulse lengths in milliseconds.
  static constexpr int DurationForSelectionChange = 15;
  static constexpr int DurationForImpactLight = 15;
  static constexpr int DurationForImpactMedium = 30;
  static constexpr int DurationForImpactHeavy = 40;
  /// Off/on times in milliseconds, starting with an off time, played once.
  static const std::vector<int> PatternForNotificationSuccess;
  static const std::vector<int> PatternForNotificationWarning;
  static const std::vector<int> PatternForNotificationFailure;

  /// The switch's value before the player ever changes it.
  bool enableDefault = true;
  /// Whether each kind may vibrate.
  bool selectionChange = true;
  bool impactLight = true;
  bool impactMedium = true;
  bool impactHeavy = true;
  bool notificationSuccess = true;
  bool notificationWarning = true;
  bool notificationFailure = true;
  /// Kept for the asset's sake; nothing reads it.
  bool isVibratingOnNonSupportedHapticFeedback = false;

  /// Reads the stored switch once.
  void Init() override;
  /// The player's switch.
  bool Enable() const { return enable; }
  /// Stores the switch at once, then applies it.
  void SetEnable(bool value);
  /// Vibrates a kind; false when the switch is off or the kind may not vibrate.
  bool Vibrate(VibrationType type);
  /// True when a kind is allowed by the asset (any notification flag allows all three).
  bool IsSetType(VibrationType type) const;
  /// Always true: a device without a motor simply stays still.
  bool IsSupported() const { return true; }

  /// Reads the asset's members.
  void ReadSettings(SettingsReader& reader);

 private:
  friend class SettingsObject<VibrationManager>;
  VibrationManager() = default;
  bool OwnFlag(VibrationType type) const;
  bool enable = true;
};

}  // namespace Orvane
